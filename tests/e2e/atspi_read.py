"""What the application shows to screen readers, read through AT-SPI.

    atspi_read.py menus             one line per menu item: "Fichier > Enregistrer..."
    atspi_read.py press PATH        chooses the menu item of that path
    atspi_read.py dialog            the texts and buttons of the windows in front
                                    of the main one, one per line
Exits 1 while the application is not on the accessibility bus yet."""

import sys

import pyatspi

MENU_ROLES = {pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
              pyatspi.ROLE_RADIO_MENU_ITEM}


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Ombrelis":
            return app
    sys.exit(1)


def children(node):
    return [child for child in node if child is not None]


def menu_items(node, path=(), depth=0):
    """(path, accessible) of every menu item under node."""
    for child in children(node):
        if child.getRole() in MENU_ROLES:
            here = path + (child.name,)
            yield here, child
            yield from menu_items(child, here)
        elif depth < 12:
            # The bar, the windows, and the menus' popups between an item and its own.
            yield from menu_items(child, path, depth + 1)


def texts(node, depth=0):
    if depth > 10:
        return
    for child in children(node):
        if child.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON) and child.name:
            yield child.name
        yield from texts(child, depth + 1)


def main(command, *arguments):
    app = application()
    if command == "menus":
        for path, _ in menu_items(app):
            print(" > ".join(path))
    elif command == "press":
        wanted = tuple(arguments[0].split(" > "))
        for path, item in menu_items(app):
            if path == wanted:
                item.queryAction().doAction(0)
                return
        sys.exit(f"no menu item {arguments[0]}")
    elif command == "dialog":
        windows = children(app)
        for window in windows[1:]:
            if window.getState().contains(pyatspi.STATE_SHOWING):
                for text in texts(window):
                    print(text)
    else:
        sys.exit(f"unknown command {command}")


main(*sys.argv[1:])
