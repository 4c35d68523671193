"""Plays Nautilus for kinlist's folder-menu extension, without Nautilus.

Loads the extension against stand-ins of the modules it takes from
gi.repository, offers it a selection of paths, and either lists the labels
of the menu items it gives, one a line, or activates the item of a label
and runs the command that the item starts to its end, exiting with that
command's status.

    nautilus_menu.py EXTENSION list PATH...
    nautilus_menu.py EXTENSION activate LABEL PATH

A path that names a directory is offered as a folder, any other as a file;
one that begins with "sftp://" as a folder on another computer. The
extension is asked in both of Nautilus's forms (the files alone, as from
Nautilus 43 on, and the window first, as before); they must agree.
"""

import importlib.util
import os
import subprocess
import sys
import types

sys.dont_write_bytecode = True


class MenuItem:
    def __init__(self, name, label, tip, icon=None):
        self.name = name
        self.label = label
        self.tip = tip
        self.handlers = []

    def connect(self, signal, callback, *data):
        self.handlers.append((signal, callback, data))

    def activate(self):
        for signal, callback, data in self.handlers:
            if signal == "activate":
                callback(self, *data)


class Subprocess:
    """Runs the command to its end at once, where Gio would start it."""

    statuses = []

    @classmethod
    def new(cls, argv, flags):
        cls.statuses.append(subprocess.run(argv).returncode)


def install_stand_ins():
    gi = types.ModuleType("gi")
    gi.require_version = lambda name, version: None
    repository = types.ModuleType("gi.repository")
    repository.GObject = types.SimpleNamespace(GObject=type("GObject", (), {}))
    repository.Nautilus = types.SimpleNamespace(
        MenuItem=MenuItem, MenuProvider=type("MenuProvider", (), {})
    )
    repository.Gio = types.SimpleNamespace(
        Subprocess=Subprocess, SubprocessFlags=types.SimpleNamespace(NONE=0)
    )
    gi.repository = repository
    sys.modules["gi"] = gi
    sys.modules["gi.repository"] = repository


class FileInfo:
    def __init__(self, path):
        scheme, separator, _ = path.partition("://")
        self.scheme = scheme if separator else "file"
        self.path = path if self.scheme == "file" else None
        self.directory = self.scheme != "file" or os.path.isdir(path)

    def is_directory(self):
        return self.directory

    def get_uri_scheme(self):
        return self.scheme

    def get_location(self):
        return types.SimpleNamespace(get_path=lambda: self.path)


def menu_of(extension, paths):
    install_stand_ins()
    module_spec = importlib.util.spec_from_file_location("kinlist_menu", extension)
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    provider = module.KinlistMenu()
    files = [FileInfo(path) for path in paths]
    items = provider.get_file_items(files) or []
    before_43 = provider.get_file_items(None, files) or []
    if [item.label for item in items] != [item.label for item in before_43]:
        sys.exit("the two forms of get_file_items give different menus")
    return items


def main(argv):
    if len(argv) >= 3 and argv[2] == "list":
        for item in menu_of(argv[1], argv[3:]):
            print(item.label)
        return 0
    if len(argv) == 5 and argv[2] == "activate":
        matching = [item for item in menu_of(argv[1], [argv[4]]) if item.label == argv[3]]
        if len(matching) != 1:
            sys.exit(f"no single menu item {argv[3]!r}")
        matching[0].activate()
        if len(Subprocess.statuses) != 1:
            sys.exit(f"the item started {len(Subprocess.statuses)} commands")
        return Subprocess.statuses[0]
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
