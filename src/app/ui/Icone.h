#pragma once
// The pictures of the main window's menus and toolbar, by icon key ("open",
// "casetta", "zoomin", ...). Most keys are icons of the Breeze theme; the
// keys of this program's own domain (walls, bridges, zones, rooms, ...) are
// small SVG pictures in the data folder's icons/<key>.svg.
#include <QIcon>
#include <QString>
#include <QStringList>

namespace caldavia {

// Makes Breeze the icon theme of the program.
void ImpostaTemaIcone();

// The picture of an icon key; a null icon for an empty or unknown key.
QIcon IconaMenu(const QString& chiave);

// Every icon key the mapping knows.
QStringList ChiaviIcone();
// The theme icon name of a key, "" for keys with a picture of our own.
QString NomeIconaTema(const QString& chiave);
// The file of our own picture of a key ("" when the key has none or the
// file is in none of the data folders).
QString FileIconaPropria(const QString& chiave);

} // namespace caldavia
