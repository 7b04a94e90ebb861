#!/usr/bin/python3
# A screen reader's event listener, as every screen reader registers one: for focus, name, value,
# text, selection and window events of every program on the desktop's accessibility bus. Once
# registered it writes "listening" to its output; then one line for each event heard, its kind and
# the name of what it is about ("object:state-changed:focused 确定"), flushed at once, so that a
# check can count what a key made the program say.
#   screen_reader_listener.py
import sys

import pyatspi

EVENTS = [
    "focus:",
    "object:state-changed:focused",
    "object:property-change:accessible-name",
    "object:property-change:accessible-value",
    "object:value-changed",
    "object:text-changed",
    "object:text-caret-moved",
    "object:selection-changed",
    "object:active-descendant-changed",
    "window:",
]


def heard(event):
    try:
        name = event.source.name if event.source else ""
    except Exception:  # the object may be gone by the time it is asked
        name = "?"
    if event.type.startswith("object:state-changed") and not event.detail1:
        return  # a focus lost: heard as the next focus
    print(f"{event.type} {name}".replace("\n", " "), flush=True)


def main():
    pyatspi.Registry.registerEventListener(heard, *EVENTS)
    print("listening", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    sys.exit(main())
