/*
 * Runs two dialogs over a drawing: one picks a line type by name, the other edits the layers in a
 * grid. The constructor of the layer dialog copies each layer's state into parallel vectors and
 * fills the grid from the same reading. Double clicks then change a vector entry and its cell
 * together, so the two stay in step, and the drawing itself is written only when OK is clicked.
 * Layer position, vector index and grid row are the same number, counted from 1.
 */
#include "plan/SceltaLivelli.h"

#include "drawing/resa/DrawkelMotore.h"

#include <QStringList>
#include <cmath>
#include <cstdlib>

namespace caldavia {

namespace {

const QString kGriglia = QStringLiteral("Grid2");
const QString kElenco = QStringLiteral("Combo2");
// suClic of both dialogs tells the buttons apart by these two names; a click on another control
// changes nothing.
const QString kOk = QStringLiteral("Command1(0)");
const QString kAnnulla = QStringLiteral("Command1(1)");
const QString kSi = QStringLiteral("Si");

QString SiSe(bool si) { return si ? kSi : QString(); }

} // namespace

SceltaTipoLinea::SceltaTipoLinea(const Drawkel& disegno, const QString& tipoLinea)
    : ModelloDialogo(QStringLiteral("LineTypeSelection"), QStringLiteral("Seleziona Tipo Linea"))
{
    QStringList nomi;
    for (int32_t i = 1; i <= disegno.LineTypes.Count(); ++i)
        nomi << disegno.LineTypes.Item(i)->LineTypeName();
    Cornice(QStringLiteral("Frame1"), QStringLiteral("Tipo Linea"));
    // indexOf gives -1 when no entry equals tipoLinea exactly, and suClic reads that as no choice.
    Elenco(kElenco, nomi, QStringLiteral("Frame1")).indice = int(nomi.indexOf(tipoLinea));
    PulsantiOkAnnulla();
}

void SceltaTipoLinea::suClic(const QString& nome)
{
    if (nome == kOk) {
        const Controllo& elenco = (*this)[kElenco];
        const bool scelto = elenco.indice >= 0 && elenco.indice < elenco.voci.size();
        Chiudi(EsitoDialogo::Ok, scelto ? elenco.voci[elenco.indice] : QString());
    } else if (nome == kAnnulla) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

SceltaLivelli::SceltaLivelli(PianoProgetto& piano)
    : ModelloDialogo(QStringLiteral("LayerSelection"), QStringLiteral("Piani del disegno")), piano_(piano)
{
    // scegliTipoLinea runs its dialog through this member, so a caller can replace it and supply
    // the answer without a window.
    EseguiTipoLinea = [](SceltaTipoLinea& d) { return EseguiDialogo(d); };
    // One entry more than the layers, because index 0 is unused: 3 layers give 4 entries and
    // Righe() returns 3. The vectors must be sized before caricaGriglia, which takes its row count
    // from them and writes into them.
    const size_t n = size_t(piano_.Drawkel1.Layers.Count()) + 1;
    ColoriPiani.assign(n, 0);
    AccesiPiani.assign(n, false);
    CongelatiPiani.assign(n, false);
    TipiLineaPiani.assign(n, QString());
    Controllo g;
    g.nome = kGriglia;
    g.tipo = TipoControllo::Griglia;
    Aggiungi(std::move(g));
    PulsantiOkAnnulla();
    caricaGriglia();
}

void SceltaLivelli::caricaGriglia()
{
    Controllo& g = (*this)[kGriglia];
    const Drawkel& d = piano_.Drawkel1;
    const int n = Righe();
    g.visibile = n > 0;
    // With no layers the grid stays hidden and without cells; DoppioClicCella refuses every row in
    // that case.
    if (n == 0)
        return;
    g.righeFisse = 1;
    g.larghezzeColonne = {1500, 1500, 600, 600, 600, 600};
    g.celle.assign(size_t(n) + 1, QStringList(6, QString()));
    g.celle[0] = {QStringLiteral("Nome del Piano"), QStringLiteral("Tipo linea"), QStringLiteral("Colore"),
                  QStringLiteral("On"), QStringLiteral("Cong."), QStringLiteral("Corr.")};
    for (int i = 1; i <= n; ++i) {
        const DrawkelLayer& l = *d.Layers.Item(i);
        TipiLineaPiani[size_t(i)] = l.LineType();
        ColoriPiani[size_t(i)] = l.Color();
        AccesiPiani[size_t(i)] = l.LayerOn();
        CongelatiPiani[size_t(i)] = l.Frozen();
        QStringList& riga = g.celle[size_t(i)];
        riga[ColNome] = l.LayerName().trimmed();
        riga[ColTipoLinea] = l.LineType();
        // The cell shows the number without its sign while the copy keeps it: -7 appears as "7".
        riga[ColColore] = QString::number(std::abs(int(l.Color())));
        riga[ColOn] = SiSe(l.LayerOn());
        riga[ColCongelato] = SiSe(l.Frozen());
        // The comparison uses the untrimmed name, unlike the cell. When no layer matches, both row
        // members stay 0 and OK leaves the current layer alone.
        if (d.CurrentLayer == l.LayerName()) {
            riga[ColCorrente] = kSi;
            RigaCorrenteMarcata = i;
            RigaCorrenteScelta = i;
        }
    }
}

void SceltaLivelli::scriviCella(int riga, int colonna, const QString& testo)
{
    (*this)[kGriglia].celle[size_t(riga)][colonna] = testo;
}

int32_t SceltaLivelli::ColoreCella(int riga) const
{
    return riga >= 1 && riga <= Righe() ? GetRGBColor(ColoriPiani[size_t(riga)]) : 0;
}

void SceltaLivelli::MouseDownGriglia(float y)
{
    // Must be recorded before the double click is handled, since scegliColore places the palette
    // by it.
    MouseGrigliaY = y;
}

void SceltaLivelli::DoppioClicCella(int riga, int colonna)
{
    // Row 0 holds the headings. The live layer count is checked as well because scegliColore reads
    // the layer itself from the drawing.
    if (Chiuso() || riga < 1 || riga > Righe() || riga > piano_.Drawkel1.Layers.Count())
        return;
    const size_t r = size_t(riga);
    switch (colonna) {
    case ColTipoLinea: scegliTipoLinea(riga); break;
    case ColColore: scegliColore(riga); break;
    case ColOn:
        AccesiPiani[r] = !AccesiPiani[r];
        scriviCella(riga, ColOn, SiSe(AccesiPiani[r]));
        break;
    case ColCongelato:
        CongelatiPiani[r] = !CongelatiPiani[r];
        scriviCella(riga, ColCongelato, SiSe(CongelatiPiani[r]));
        break;
    case ColCorrente:
        RigaCorrenteScelta = riga;
        // Moving from row 2 to row 5 marks 5 and blanks 2. On the row already marked this is
        // skipped, otherwise the mark just written would be blanked again.
        if (riga != RigaCorrenteMarcata) {
            scriviCella(riga, ColCorrente, kSi);
            // With no row marked yet the index is 0, and blanking it would erase the "Corr."
            // heading.
            if (RigaCorrenteMarcata > 0)
                scriviCella(RigaCorrenteMarcata, ColCorrente, QString());
            RigaCorrenteMarcata = riga;
        }
        break;
    default: break;
    }
}

void SceltaLivelli::scegliTipoLinea(int riga)
{
    // Starts from the copy, so a type chosen earlier in this session is the one preselected.
    SceltaTipoLinea dialogo(piano_.Drawkel1, TipiLineaPiani[size_t(riga)]);
    const QString nome = EseguiTipoLinea(dialogo);
    // An empty answer means cancelled or nothing selected; the copy and the cell keep their value.
    if (nome.isEmpty())
        return;
    TipiLineaPiani[size_t(riga)] = nome;
    scriviCella(riga, ColTipoLinea, nome);
}

void SceltaLivelli::scegliColore(int riga)
{
    VistaPiano* vista = piano_.Vista;
    if (!vista)
        return;
    vista->SetPaletteCaption(QStringLiteral("Seleziona colore"));
    vista->SetPaletteCancelButtonText(QStringLiteral("Annulla"));
    // Centred on the window and 100 twips below the last press: Left 1000 and Width 6000 give x
    // 4000; Top 500, TopGriglia 300 and a press at 850 give y 1750.
    vista->SetPaletteWindow(0, int32_t(std::lround(Finestra.Left + Finestra.Width / 2.0)),
                            int32_t(std::lround(double(Finestra.Top) + Finestra.TopGriglia + MouseGrigliaY + 100)));
    const int16_t scelto = vista->ShowPalette(piano_.Drawkel1.Layers.Item(riga)->Color());
    // Zero or a negative number counts as no choice.
    if (scelto <= 0)
        return;
    ColoriPiani[size_t(riga)] = scelto;
    scriviCella(riga, ColColore, QString::number(scelto));
}

void SceltaLivelli::confermaOk()
{
    Drawkel& d = piano_.Drawkel1;
    // The layers cannot change while the dialog is open; should they have
    // grown, the ones it never showed are left alone.
    const int n = std::min(int(d.Layers.Count()), Righe());
    for (int i = 1; i <= n; ++i) {
        DrawkelLayer& l = *d.Layers.Item(i);
        const size_t k = size_t(i);
        l.SetColor(ColoriPiani[k]);
        l.SetLayerOn(AccesiPiani[k]);
        l.SetFrozen(CongelatiPiani[k]);
        l.SetLineType(TipiLineaPiani[k]);
    }
    // Runs on the chosen row only if that layer still exists, and takes the full name from the
    // layer, not the trimmed text of the cell.
    if (RigaCorrenteScelta > 0 && RigaCorrenteScelta <= n)
        d.CurrentLayer = d.Layers.Item(RigaCorrenteScelta)->LayerName();
}

void SceltaLivelli::suClic(const QString& nome)
{
    if (nome == kOk) {
        confermaOk();
        Chiudi(EsitoDialogo::Ok, QStringLiteral("Ok"));
    } else if (nome == kAnnulla) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

} // namespace caldavia
