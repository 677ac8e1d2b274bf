/*
 * Resolves an icon key to a picture through one static table. A key with a theme name is loaded
 * from the icon theme, and a key without one is looked for as an SVG file in a list of data
 * folders. The lookups keep no state and read the table afresh on each call. The theme setup
 * should run before menus ask for icons, because theme names are resolved against the theme then
 * in force.
 */
#include "app/ui/Icone.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace caldavia {

namespace {

// Icon key -> Breeze icon name; nullptr: our own picture, icons/<key>.svg.
struct Icona {
    const char* chiave;
    const char* tema;
};

// Keys must be unique, since the search stops at the first match. Theme names may repeat: "open"
// has its own, while "paste" and "pastewall" both show edit-paste. A new row with nullptr needs an
// SVG file named exactly after its key, otherwise the key gives a null icon.
const Icona TabellaIcone[] = {
    // project and files
    {"progettofalvena", nullptr},
    {"newprog", "document-new"},
    {"open", "document-open"},
    {"save", "document-save"},
    {"import", "document-import"},
    {"export", "document-export"},
    {"dxf", "image-vnd.dwg"},
    {"bmp", "image-x-generic"},
    {"print", "document-print"},
    {"print_preview", "document-print-preview"},
    {"exit", "application-exit"},
    {"sole", "weather-clear"},
    // editing
    {"undo", "edit-undo"},
    {"redo", "edit-redo"},
    {"cut", "edit-cut"},
    {"copy", "edit-copy"},
    {"paste", "edit-paste"},
    {"delete", "edit-delete"},
    {"pastestruttura", "edit-paste"},
    {"pasteponte", "edit-paste"},
    {"pastenuvola", "edit-paste"},
    {"pastegener", "edit-paste"},
    {"pastewall", "edit-paste"},
    {"pasteimage", "edit-paste"},
    {"lentina", "system-search"},
    {"cassetti", "archive-insert"},
    // archives and records
    {"muro", nullptr},
    {"casetta", "go-home"},
    {"newstru", nullptr},
    {"ponte", nullptr},
    {"newpt", nullptr},
    {"nuvola", "weather-clouds"},
    {"fiamma", nullptr},
    {"first", "go-first"},
    {"prev", "go-previous"},
    {"next", "go-next"},
    {"last", "go-last"},
    {"up", "go-up"},
    {"down", "go-down"},
    {"newrec", "list-add"},
    {"delrec", "list-remove"},
    {"deleteall", "edit-clear-all"},
    {"find", "edit-find"},
    {"filter", "view-filter"},
    {"filteroff", "kt-remove-filters"},
    {"check", "dialog-ok-apply"},
    {"cancel2", "dialog-cancel"},
    {"refresh", "view-refresh"},
    // the plan
    {"disegno2", nullptr},
    {"origin", nullptr},
    {"scale", "transform-scale"},
    {"twopoints", nullptr},
    {"compass", "compass"},
    {"disp1", nullptr},
    {"dispvet", nullptr},
    {"dispup", nullptr},
    {"world", "globe"},
    {"locali", nullptr},
    {"zona", nullptr},
    {"freddo", "temperature-cold"},
    {"temp", "temperature-normal"},
    {"volume", "draw-cuboid"},
    {"layer", "dialog-layers"},
    {"grid", "grid-rectangular"},
    {"pan", "transform-move"},
    {"zoom", "zoom"},
    {"zoomprevious", "zoom-previous"},
    {"zoomwindow", "zoom-select"},
    {"zoomlimits", "zoom-fit-page"},
    {"zoomextents", "zoom-fit-best"},
    {"zoomin", "zoom-in"},
    {"zoomout", "zoom-out"},
    {"info", "help-about"},
    {"distance", "measure"},
    {"area", nullptr},
    {"erase", "draw-eraser"},
    {"dis", "draw-eraser-delete-objects"},
    {"ent", "node-delete"},
    {"plot", "printer"},
    {"snap_medio", "snap-nodes-midpoint"},
    {"snap_inter", "snap-nodes-intersection"},
    {"snap_centro", "snap-nodes-center"},
    {"snap_perp", "snap-orthogonal"},
    {"snap_fine", "snap-nodes-cusp"},
    // calculation, tools, windows, help
    {"calc", "accessories-calculator"},
    {"graph", "office-chart-bar"},
    {"doc", "x-office-document"},
    {"cert2", "view-certificate"},
    {"calendario", "view-calendar"},
    {"wind", "weather-clear-wind"},
    {"options", "configure"},
    {"wincascade", "window-duplicate"},
    {"winhoriz", "view-split-top-bottom"},
    {"winvert", "view-split-left-right"},
    {"winicons", "view-list-icons"},
    {"help", "help-contents"},
    {"bre_new", "internet-web-browser"},
    {"web", "internet-web-browser"},
    {"update", "system-software-update"},
    {"image", "insert-image"},
    {"imagedel", nullptr},
    // print preview
    {"word", "application-rtf"},
    {"pdf", "application-pdf"},
    {"webdoc", "text-html"},
    {"zoomdoc", "zoom"},
};

// Linear, case-sensitive search: "open" matches and "Open" does not. The pointer refers to the
// static table, so callers may keep it and must not delete it.
const Icona* Trova(const QString& chiave)
{
    for (const Icona& icona : TabellaIcone)
        if (chiave == QLatin1String(icona.chiave))
            return &icona;
    return nullptr;
}

// The order is the search priority. With the program in /opt/x/bin, the first folder is
// /opt/x/bin/../share/caldavia/icons, then /opt/x/bin/data/icons, and last the data folder fixed
// at build time. Folders are not checked for existence here. The application object must exist
// first, as the program's path comes from it.
QStringList CartelleIcone()
{
    const QString programma = QCoreApplication::applicationDirPath();
    return {programma + QStringLiteral("/../share/caldavia/icons"),
            programma + QStringLiteral("/data/icons"),
            QStringLiteral(CALDAVIA_DATA_DIR "/icons")};
}

} // namespace

void ImpostaTemaIcone()
{
    // Some platforms (offscreen, a bare Wayland session) search only the
    // resources for themes: add the system's icon folders.
    QStringList cartelle = QIcon::themeSearchPaths();
    const QStringList sistema =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                  QStandardPaths::LocateDirectory);
    // System folders go after those Qt already searches, so the existing ones keep priority, and
    // the check keeps a folder from being listed twice when this runs again.
    for (const QString& cartella : sistema)
        if (!cartelle.contains(cartella))
            cartelle.append(cartella);
    QIcon::setThemeSearchPaths(cartelle);
    QIcon::setThemeName(QStringLiteral("breeze"));
}

QStringList ChiaviIcone()
{
    QStringList chiavi;
    for (const Icona& icona : TabellaIcone)
        chiavi.append(QLatin1String(icona.chiave));
    return chiavi;
}

QString NomeIconaTema(const QString& chiave)
{
    const Icona* icona = Trova(chiave);
    // An empty result has two meanings, an unknown key or a key with our own picture;
    // FileIconaPropria tells them apart.
    return icona && icona->tema ? QLatin1String(icona->tema) : QString();
}

QString FileIconaPropria(const QString& chiave)
{
    const Icona* icona = Trova(chiave);
    // A themed key stops here even if an SVG of that name exists, so a file cannot override the
    // theme.
    if (!icona || icona->tema)
        return QString();
    for (const QString& cartella : CartelleIcone()) {
        const QString file = cartella + u'/' + chiave + QStringLiteral(".svg");
        // The existence test comes first because canonicalFilePath returns an empty string for a
        // missing file. It also removes the "/../" of the first folder from the result.
        if (QFileInfo::exists(file))
            return QFileInfo(file).canonicalFilePath();
    }
    return QString();
}

QIcon IconaMenu(const QString& chiave)
{
    // A themed key always ends here, and the icon is null if the theme lacks that name. Only keys
    // without a theme name go on to the files: "muro" gives an empty name, then the first muro.svg
    // found.
    if (const QString tema = NomeIconaTema(chiave); !tema.isEmpty())
        return QIcon::fromTheme(tema);
    if (const QString file = FileIconaPropria(chiave); !file.isEmpty())
        return QIcon(file);
    return QIcon();
}

} // namespace caldavia
