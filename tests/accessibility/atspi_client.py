#!/usr/bin/python3
"""A client of the desktop's accessibility bus (AT-SPI) for the tests: what a screen reader learns of a
running program, as plain data.

As a module (also of tools/accessibility_census.py): Program(pid) finds the program's application
object on the bus; children() and walk_showing() go through its objects; describe() gives an
object's role, name, states, interfaces, text and children; Program.listen() records events and
Program.take() hands them over after a round trip through the program, so every event it sent before
the call is in.

As a program (atspi_client.py PID): one JSON request a line on standard input, one JSON answer a line on
standard output, for a test program that drives the program under test and keeps its event loop
running while it waits for the answer (the client's calls need the program to answer). Requests:
    {"op": "listen", "events": ["object:text-changed", ...]}  -> {"ok": true}
    {"op": "take"}                                            -> {"events": [event, ...]}
    {"op": "focused", "depth": 0}                             -> {"object": description or null}
(the object of the last focus event, as a screen reader follows the focus)
    {"op": "find", "role": "combo box", "name": "1° Place", "depth": 0} -> {"object": ...}
    {"op": "quit"}
An event is {"type", "detail1", "detail2", "data", "source"}: data is the event's text, number or
object, source the object that sent it, both told by role, name and states. A request's "id", when it
has one, comes back in its answer; a failed request answers {"error": text}. Needs Debian's python3-gi and gir1.2-atspi-2.0.
"""
import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def children(obj):
    try:
        count = obj.get_child_count()
    except GLib.Error:
        return []
    out = []
    for i in range(count):
        try:
            child = obj.get_child_at_index(i)
        except GLib.Error:
            child = None
        if child is not None:
            out.append(child)
    return out


def states(obj):
    try:
        return sorted(s.value_nick for s in obj.get_state_set().get_states())
    except GLib.Error:
        return []


def showing(obj):
    try:
        return obj.get_state_set().contains(Atspi.StateType.SHOWING)
    except GLib.Error:
        return False


def walk_showing(obj):
    """The object and its descendants on show; a subtree that does not show is left out, as a screen
    reader leaves it out."""
    if not showing(obj):
        return
    yield obj
    for child in children(obj):
        yield from walk_showing(child)


def _text(obj):
    try:
        return Atspi.Text.get_text(obj, 0, Atspi.Text.get_character_count(obj))
    except (GLib.Error, NotImplementedError, TypeError):
        return None


def describe(obj, depth=0):
    """An object as plain data: role, name, states, interfaces, its text where it has the text
    interface, the names of its labels, and its children down to that depth."""
    if obj is None:
        return None
    try:
        # What the library keeps from earlier calls may be out of date; the program is asked afresh.
        obj.clear_cache()
        out = {"role": obj.get_role_name(), "name": obj.get_name() or ""}
    except GLib.Error as e:
        return {"gone": str(e)}
    out["states"] = states(obj)
    try:
        out["interfaces"] = sorted(obj.get_interfaces())
    except GLib.Error:
        out["interfaces"] = []
    if "Text" in out["interfaces"]:
        out["text"] = _text(obj)
    try:
        labels = []
        for relation in obj.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                labels += [(relation.get_target(i).get_name() or "") for i in range(relation.get_n_targets())]
        if labels:
            out["labelled_by"] = labels
    except GLib.Error:
        pass
    try:
        out["child_count"] = obj.get_child_count()
    except GLib.Error:
        out["child_count"] = 0
    if depth > 0:
        out["children"] = [describe(child, depth - 1) for child in children(obj)]
    return out


def brief(obj):
    """Role, name and states only: what an event's object is told by."""
    if obj is None:
        return None
    try:
        obj.clear_cache()
        return {"role": obj.get_role_name(), "name": obj.get_name() or "", "states": states(obj)}
    except GLib.Error as e:
        return {"gone": str(e)}


def _data(value):
    if isinstance(value, Atspi.Accessible):
        return brief(value)
    if value is None or isinstance(value, (str, int, float, bool)):
        return value
    return str(value)


class Program:
    """The application object of one running program, found on the bus by its process id."""

    def __init__(self, pid, timeout=20.0):
        Atspi.init()
        self.pid = pid
        self.app = None
        end = time.time() + timeout
        while self.app is None and time.time() < end:
            self.app = self._find_app()
            if self.app is None:
                time.sleep(0.1)
        if self.app is None:
            raise RuntimeError("process %d is not on the accessibility bus" % pid)
        self._events = []
        self._listener = Atspi.EventListener.new(self._heard)
        self._types = set()
        self._focus = None
        self.listen(["focus:"])

    def _find_app(self):
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.pid:
                    return app
            except GLib.Error:
                pass
        return None

    def listen(self, types):
        """Records the events of these types (AT-SPI names, "object:text-changed") from now on."""
        for t in types:
            if t not in self._types:
                self._listener.register(t)
                self._types.add(t)

    def _heard(self, event):
        # Only what the event carries is read now; the objects are described when the events are taken.
        try:
            if event.source is None or event.source.get_process_id() != self.pid:
                return
        except GLib.Error:
            return
        if event.type.startswith("focus:"):
            self._focus = event.source
        self._events.append((event.type, event.detail1, event.detail2, event.any_data, event.source))

    def sync(self):
        """A call through the program: the events it sent before it answers are delivered first. (The
        library answers much from its cache; where an object is asked for its extents it asks the
        program.)"""
        for window in children(self.app):
            try:
                Atspi.Component.get_extents(window, Atspi.CoordType.SCREEN)
                break
            except (GLib.Error, NotImplementedError, TypeError):
                continue
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def take(self):
        """The events recorded since the last take, oldest first."""
        self.sync()
        taken, self._events = self._events, []
        return [{"type": t, "detail1": d1, "detail2": d2, "data": _data(data), "source": brief(source)}
                for t, d1, d2, data, source in taken]

    def focused(self):
        """The object a screen reader has in focus: the last one that said it took the focus; before
        any did, the first on show in the focused state."""
        self.sync()
        if self._focus is not None:
            return self._focus
        for obj in walk_showing(self.app):
            try:
                if obj.get_state_set().contains(Atspi.StateType.FOCUSED):
                    return obj
            except GLib.Error:
                pass
        return None

    def find(self, role=None, name=None):
        for obj in walk_showing(self.app):
            try:
                if (role is None or obj.get_role_name() == role) and (name is None or obj.get_name() == name):
                    return obj
            except GLib.Error:
                pass
        return None


def serve(pid):
    try:
        program = Program(pid)
    except RuntimeError as e:
        print(json.dumps({"error": str(e)}), flush=True)
        return 1
    print(json.dumps({"ok": True}), flush=True)
    for line in sys.stdin:
        if not line.strip():
            continue
        request = {}
        try:
            request = json.loads(line)
            op = request.get("op")
            if op == "listen":
                program.listen(request.get("events", []))
                answer = {"ok": True}
            elif op == "take":
                answer = {"events": program.take()}
            elif op == "focused":
                answer = {"object": describe(program.focused(), request.get("depth", 0))}
            elif op == "find":
                program.sync()
                found = program.find(request.get("role"), request.get("name"))
                answer = {"object": describe(found, request.get("depth", 0))}
            elif op == "quit":
                print(json.dumps({"ok": True}), flush=True)
                return 0
            else:
                answer = {"error": "unknown request %r" % op}
        except Exception as e:  # noqa: BLE001 - every failure goes back to the test as an answer
            answer = {"error": "%s: %s" % (type(e).__name__, e)}
        if "id" in request:
            answer["id"] = request["id"]
        print(json.dumps(answer, ensure_ascii=False), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(serve(int(sys.argv[1])))
