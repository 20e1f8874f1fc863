#!/usr/bin/python3
"""Counts what a screen reader sees of the program through the desktop's accessibility bus (AT-SPI).

Run by scripts/accessibility-census.sh, which gives it an X server and a private session bus. It starts
the program itself, shows each page of the main window and opens each dialog, and for every screen
counts the objects on show (a subtree that is not showing is left out, as a screen reader leaves it):
named, unnamed, unnamed and focusable, and "filler" (an object with no role of its own).
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The walk through the objects is the tests' client's.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "accessibility"))
from atspi_client import children, showing, walk_showing  # noqa: E402

# The Python names of the action calls are marked deprecated in some releases; they are the only ones.
warnings.filterwarnings("ignore", category=DeprecationWarning)

APP_NAME = "Zarvik"
MAIN_TITLE = "Zarvik - World Cup"


def wait_for(probe, timeout=20.0, step=0.1):
    end = time.time() + timeout
    while time.time() < end:
        try:
            found = probe()
        except GLib.Error:
            found = None
        if found:
            return found
        time.sleep(step)
    return None


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def census(root):
    counts = {"objects": 0, "named": 0, "unnamed": 0, "focusable unnamed": 0, "filler": 0}
    unnamed_roles = {}
    focusable_unnamed = []
    for obj in walk_showing(root):
        try:
            name = (obj.get_name() or "").strip()
            role = obj.get_role_name()
            focusable = obj.get_state_set().contains(Atspi.StateType.FOCUSABLE)
        except GLib.Error:
            continue
        counts["objects"] += 1
        if role == "filler":
            counts["filler"] += 1
        if name:
            counts["named"] += 1
            continue
        counts["unnamed"] += 1
        unnamed_roles[role] = unnamed_roles.get(role, 0) + 1
        if focusable:
            counts["focusable unnamed"] += 1
            focusable_unnamed.append(role)
    return counts, unnamed_roles, focusable_unnamed


def report(label, root):
    counts, roles, focusable = census(root)
    line = ", ".join(f"{counts[k]} {k}" for k in counts)
    print(f"{label:<22} {line}")
    if roles:
        print(f"{'':<22} unnamed by role: " + ", ".join(f"{n} {r}" for r, n in sorted(roles.items())))
    if focusable:
        print(f"{'':<22} focusable unnamed: " + ", ".join(sorted(set(focusable))))
    sys.stdout.flush()


def find(root, role, name=None, only_showing=False):
    stack = [root]
    while stack:
        obj = stack.pop()
        try:
            if obj.get_role_name() == role and (name is None or (obj.get_name() or "").strip() == name):
                if not only_showing or showing(obj):
                    return obj
        except GLib.Error:
            pass
        stack.extend(reversed(children(obj)))
    return None


def act(obj, *names):
    """Runs the first of the named actions the object has. An action that opens a modal dialog answers
    only when the dialog closes; its call times out and the dialog is there."""
    try:
        available = [Atspi.Action.get_action_name(obj, i) for i in range(Atspi.Action.get_n_actions(obj))]
    except (GLib.Error, NotImplementedError, AttributeError):
        return False
    for wanted in names:
        for i, got in enumerate(available):
            if got.lower() == wanted.lower():
                try:
                    Atspi.Action.do_action(obj, i)
                except GLib.Error:
                    pass
                return True
    return False


def click(obj):
    """A mouse click at the middle of the object, through the X server."""
    ext = obj.get_extents(Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(ext.x + ext.width // 2, ext.y + ext.height // 2, "b1c")


def window(app, role=None, name=None, exclude=MAIN_TITLE):
    for child in children(app):
        try:
            child_name = (child.get_name() or "").strip()
            if not showing(child) or child_name == exclude:
                continue
            if (role is None or child.get_role_name() == role) and (name is None or child_name == name):
                return child
        except GLib.Error:
            pass
    return None


def menu_item(app, menu_title, item_name):
    frame = window(app, name=MAIN_TITLE, exclude=None)
    bar = find(frame, "menu bar")
    menu = next((m for m in children(bar) if (m.get_name() or "").replace("&", "").strip() == menu_title), None)
    if menu is None:
        return None
    # Opening the menu runs the program's enabling pass, which enables the items.
    act(menu, "showMenu", "press", "click")
    time.sleep(0.5)
    return find(menu, "menu item", item_name)


def close_menus():
    Atspi.generate_keyboard_event(0, "Escape", Atspi.KeySynthType.STRING)
    time.sleep(0.2)


def press_button(win, *names):
    for name in names:
        button = find(win, "push button", name, only_showing=True)
        if button is not None:
            if not act(button, "press", "click"):
                click(button)
            return True
    return False


def start(program, args, env):
    return subprocess.Popen([program, *args], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(process):
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def main_run(program, lang, env, items):
    data = tempfile.mkdtemp(prefix="zarvik-census-")
    process = start(program, ["--lang", lang, "--data-dir", data], env)
    try:
        app = wait_for(lambda: application(process.pid))
        if app is None:
            sys.exit("the program did not show up on the accessibility bus")
        splash = wait_for(lambda: window(app), timeout=5, step=0.05)
        if splash is not None:
            report("splash", splash)
        frame = wait_for(lambda: window(app, name=MAIN_TITLE, exclude=None))
        if frame is None:
            sys.exit("the main window did not show")
        time.sleep(1.0)
        tabs = find(frame, "page tab list")
        for i, tab in enumerate(children(tabs)):
            if tab.get_role_name() != "page tab":
                continue
            if not act(tab, "press", "click", "switch"):
                Atspi.Selection.select_child(tabs, i)
            time.sleep(1.5)
            report(f"page {i + 1}: {tab.get_name()}", frame)
        children(tabs)[0] and act(children(tabs)[0], "press", "click", "switch")
        time.sleep(0.5)

        for label, menu, item, closing in items:
            entry = menu_item(app, menu, item)
            if entry is None:
                print(f"{label:<22} (no menu item '{item}')")
                close_menus()
                continue
            act(entry, "press", "click")
            dialog = wait_for(lambda: window(app), timeout=5)
            if dialog is None:
                print(f"{label:<22} (did not open)")
                close_menus()
                continue
            time.sleep(0.5)
            report(label, dialog)
            if closing is None:
                click(dialog)
            else:
                press_button(dialog, *closing)
            wait_for(lambda: window(app) is None or None, timeout=3)
            time.sleep(0.3)

        # An unsaved change (group B), then Quit: the save prompt.
        group = find(frame, "radio button", "Group B" if lang == "EN" else "Gruppo B", only_showing=True)
        if group is None:
            # Unnamed group buttons: the second focusable picture of the groups page.
            candidates = [o for o in walk_showing(frame) if o.get_role_name() == "filler"
                          and o.get_state_set().contains(Atspi.StateType.FOCUSABLE)]
            group = candidates[1] if len(candidates) > 1 else None
        if group is not None:
            click(group)
            time.sleep(0.5)
            quit_item = menu_item(app, "File", "Quit" if lang == "EN" else "Esci")
            if quit_item is not None:
                act(quit_item, "press", "click")
                prompt = wait_for(lambda: window(app), timeout=5)
                if prompt is not None:
                    time.sleep(0.5)
                    report("save prompt", prompt)
                    press_button(prompt, "Don't Save", "Non Registrare")
    finally:
        stop(process)


def message_box_run(program, lang, env):
    # /proc takes no files: the new database cannot be made, and a message says so at start-up.
    process = start(program, ["--lang", lang, "--data-dir", "/proc"], env)
    try:
        app = wait_for(lambda: application(process.pid))
        if app is None:
            return
        box = wait_for(lambda: next((w for w in children(app) if showing(w)
                                     and find(w, "push button", "OK", only_showing=True)), None), timeout=10)
        if box is None:
            print(f"{'message box':<22} (did not open)")
            return
        time.sleep(0.5)
        report("message box", box)
        press_button(box, "OK")
    finally:
        stop(process)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--lang", default="EN", choices=["EN", "IT"])
    args = parser.parse_args()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    Atspi.init()
    en = args.lang == "EN"
    items = [
        ("About box", "Edit", "About Zarvik ..." if en else "Info su Zarvik...", None),
        ("update dialog", "File", "Online Update..." if en else "Aggiornamento Online ...", ("Cancel", "Annulla")),
        ("time-zone dialog", "File", "Set Timezone..." if en else "Imposta Fuso Orario...", ("Cancel", "Annulla")),
        ("proxy dialog", "File", "Set Proxy..." if en else "Impostazioni Proxy...", ("Cancel", "Annulla")),
    ]
    print(f"Objects on show, through the accessibility bus ({args.lang}):")
    main_run(args.program, args.lang, env, items)
    message_box_run(args.program, args.lang, env)


if __name__ == "__main__":
    main()
