#pragma once
// The hatch-pattern library: the image list of hatch pictures that fill the
// layers of building structures (a material names its hatch by position), its
// 19 built-in pictures, and the library file patterns.xml that keeps the
// user's own hatches. The file lives in the per-user data folder, seeded from
// the copy installed with the program.
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace caldavia {

// An ordered list of pictures with text keys, positions from 1.
class ListaImmagini {
public:
    int Count() const { return int(voci_.size()); }
    QString Chiave(int posizione) const;
    QImage Immagine(int posizione) const;
    void Svuota() { voci_.clear(); }
    // Refuses a key already held (compared without regard to case), a position
    // outside 1 .. Count() + 1 and a null picture.
    bool Aggiungi(int posizione, const QString& chiave, const QImage& immagine);

private:
    struct Voce {
        QString chiave;
        QImage immagine;
    };
    std::vector<Voce> voci_;
};

// The main window's hatch list, the program's instance, which app/ makes and
// hands to the code below; holds the built-in pictures at first use.
ListaImmagini& ImageListRetini();

// The keys of the built-in list, "acqua" .. "vetro", and the list itself.
const QStringList& ChiaviRetiniPredefinite();
void ImpostaRetiniPredefiniti(ListaImmagini& lista);

// Writes the whole list (index, key, picture as Base64 BMP) to path.
bool SalvaRetiniXML(const ListaImmagini& lista, const QString& percorso, QString* errore = nullptr);
// Reads a library into the list: exactly 19 patterns replace the list, any
// other number is inserted among its pictures at the stored positions. A
// pattern the list refuses (a repeated key, a position out of range, no
// picture) is skipped. A missing or damaged file leaves the list as it was.
// Returns the number of patterns added.
int CaricaRetini(ListaImmagini& lista, const QString& percorso);

// The per-user library file.
QString PercorsoRetiniUtente();
// Start-up: copies the installed library to the per-user folder when that has
// none, then reads the per-user library into the list (the program's hatch
// list).
void CaricaRetiniUtente(ListaImmagini& lista, const QString& percorsoInstallato);
// The options dialog: writes the list to the per-user library.
bool SalvaRetiniUtente(const ListaImmagini& lista, QString* errore = nullptr);

} // namespace caldavia
