#!/usr/bin/python3
"""Reads what a screen reader reads of a running program through the desktop's accessibility bus.

Usage: accessible_tree.py PID fields|table

Prints one JSON object. "fields": the names of the editable texts on show in the program's main window,
in the order of its tree. "table": the first table on show there, as a screen reader asks for it: its
size, the name of each column's and row's heading, and for each cell its name and the row and column
the table gives for the cell's place among its children.
"""
import json
import os
import sys
import time

# The bus census's way through the tree: its children, what shows, and the walk that leaves out the rest.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from accessibility_census import MAIN_TITLE, Atspi, GLib, children, showing, walk_showing  # noqa: E402


def main_window(pid, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() != pid:
                    continue
            except GLib.Error:
                continue
            for frame in children(app):
                if (frame.get_name() or "") == MAIN_TITLE and showing(frame):
                    return frame
        time.sleep(0.2)
    return None


def name(obj):
    return (obj.get_name() or "") if obj is not None else None


def fields(frame):
    return {"fields": [name(o) for o in walk_showing(frame) if o.get_role() == Atspi.Role.TEXT]}


def table(frame):
    found = next((o for o in walk_showing(frame) if o.get_role() == Atspi.Role.TABLE), None)
    if found is None:
        return {"table": None}
    rows = Atspi.Table.get_n_rows(found)
    columns = Atspi.Table.get_n_columns(found)
    cells = []
    for r in range(rows):
        row = []
        for c in range(columns):
            cell = Atspi.Table.get_accessible_at(found, r, c)
            index = cell.get_index_in_parent()
            row.append({
                "name": name(cell),
                "role": cell.get_role_name(),
                "row": Atspi.Table.get_row_at_index(found, index),
                "column": Atspi.Table.get_column_at_index(found, index),
            })
        cells.append(row)
    return {"table": {
        "name": name(found),
        "rows": rows,
        "columns": columns,
        "columnHeaders": [name(Atspi.Table.get_column_header(found, c)) for c in range(columns)],
        "rowHeaders": [name(Atspi.Table.get_row_header(found, r)) for r in range(rows)],
        "cells": cells,
    }}


def main():
    pid, what = int(sys.argv[1]), sys.argv[2]
    Atspi.init()
    frame = main_window(pid)
    if frame is None:
        sys.exit("the main window is not on the accessibility bus")
    print(json.dumps(fields(frame) if what == "fields" else table(frame)))


if __name__ == "__main__":
    main()
