# kinlist in the menu of a folder, for Nautilus (GNOME Files). nautilus-python
# (Debian package python3-nautilus) loads it when Nautilus starts.

import gi

try:
    gi.require_version("Nautilus", "4.0")
except ValueError:
    gi.require_version("Nautilus", "3.0")
from gi.repository import Gio, GObject, Nautilus

# The three actions of kinlist's desktop entry: the name of the menu item,
# its label, its tooltip and the options that come before "-C FOLDER".
ACTIONS = (
    (
        "KinlistMenu::index",
        "Make the index with kinlist",
        "Write the date-ordered index and pedigree chart of a folder of family pages",
        [],
    ),
    (
        "KinlistMenu::charts",
        "Make the index with a chart for everyone",
        "Write the index, and a chart of ancestors and descendants for every person in the folder kinlist-charts",
        ["--charts"],
    ),
    (
        "KinlistMenu::gedcom",
        "Export the family for other genealogy programs",
        "Write the people of the pages as family.ged, a GEDCOM file that genealogy programs import",
        ["--gedcom"],
    ),
)


class KinlistMenu(GObject.GObject, Nautilus.MenuProvider):
    def __init__(self):
        super().__init__()

    def get_file_items(self, *args):
        # Nautilus 43 and later pass the selected files alone, older ones
        # the window first.
        files = args[-1]
        if len(files) != 1:
            return []
        folder = files[0]
        if not folder.is_directory() or folder.get_uri_scheme() != "file":
            return []
        path = folder.get_location().get_path()
        if path is None:
            return []
        items = []
        for name, label, tip, options in ACTIONS:
            item = Nautilus.MenuItem(name=name, label=label, tip=tip)
            item.connect("activate", self.start, ["kinlist", *options, "-C", path])
            items.append(item)
        return items

    def start(self, _item, argv):
        # Nautilus does not wait for the run: kinlist shows its progress in
        # a window of its own, and GLib collects its exit status.
        Gio.Subprocess.new(argv, Gio.SubprocessFlags.NONE)
