/*
 * A Qt table model that holds a grid's texts, cell formats, sizes, merges, current cell and scroll
 * position, and tells its views about changes by signals. Setters check the range, store the value
 * and then signal: dataChanged for cells, geometriaCambiata for sizes and unioniCambiate for
 * merges. The vectors per row and per column must keep the lengths righe_ and colonne_, which
 * setRows and setCols see to. Changes in the number of rows or columns, fixed ones included, end
 * in riportaDentro, which pulls the current cell and the scroll position back into range.
 */
#include "platform/CelleGriglia.h"

#include "platform/TestoNumeri.h"

#include <QBrush>
#include <QFont>
#include <algorithm>

namespace caldavia {

// A code outside the nine positions aligns by content, numbers to the right and other text to the
// left. Inside, code / 3 gives the horizontal and code % 3 the vertical place: 7 gives 2 and 1,
// right and centred.
Qt::Alignment AllineamentoQt(int codice, const QString& testo)
{
    if (codice < SinistraAlto || codice > DestraBasso) {
        const bool numero = EUnNumero(testo, Separatori());
        return (numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    static constexpr Qt::AlignmentFlag orizzontale[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag verticale[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return orizzontale[codice / 3] | verticale[codice % 3];
}

namespace {

// A width or a height in twips, -1 standing for the default; 0 past the end.
int Misura(const std::vector<int>& misure, int indice, int predefinita)
{
    if (indice < 0 || indice >= int(misure.size()))
        return 0;
    return misure[indice] < 0 ? predefinita : misure[indice];
}

// True when the size changed.
bool ImpostaMisura(std::vector<int>& misure, int indice, int twips)
{
    if (indice < 0 || indice >= int(misure.size()))
        return false;
    // Any negative size becomes -1, so setting -5 on a size that already stands at the default
    // counts as no change.
    twips = twips < 0 ? -1 : twips;
    if (misure[indice] == twips)
        return false;
    misure[indice] = twips;
    return true;
}

} // namespace

// Members are initialised in the order of their declaration, so righe_ and colonne_ must be
// declared before the vectors that are sized from them.
CelleGriglia::CelleGriglia(QObject* genitore)
    : QAbstractTableModel(genitore),
      celle_(righe_, std::vector<Cella>(colonne_)),
      larghezze_(colonne_, -1),
      allineamenti_(colonne_, AllineamentoGenerale),
      allineamentiFissi_(colonne_, -1),
      altezze_(righe_, -1),
      nascoste_(righe_, 0),
      righeUnite_(righe_, 0)
{
}

// Null outside the grid. The pointer leads into the vectors and must not be kept across a change
// of rows or columns.
CelleGriglia::Cella* CelleGriglia::cella(int riga, int colonna)
{
    return valida(riga, colonna) ? &celle_[riga][colonna] : nullptr;
}

const CelleGriglia::Cella* CelleGriglia::cella(int riga, int colonna) const
{
    return valida(riga, colonna) ? &celle_[riga][colonna] : nullptr;
}

// Expects a valid cell. Only a new text can alter the merges, and only in a row marked for merging
// while merging is on.
void CelleGriglia::cellaModificata(int riga, int colonna, bool testo)
{
    const QModelIndex i = index(riga, colonna);
    emit dataChanged(i, i);
    if (testo && unisci_ && righeUnite_[riga])
        emit unioniCambiate();
}

void CelleGriglia::tuttoCambiato()
{
    // An empty grid has no valid corner indexes to report.
    if (righe_ > 0 && colonne_ > 0)
        emit dataChanged(index(0, 0), index(righe_ - 1, colonne_ - 1));
}

// An empty grid has current row or column -1, and leaving that state starts at the first cell that
// is not fixed. Otherwise the position is clamped: row 7 in a grid cut to 4 rows becomes 3.
void CelleGriglia::riportaDentro()
{
    const int riga = righe_ == 0 ? -1 : std::clamp(riga_ < 0 ? righeFisse_ : riga_, 0, righe_ - 1);
    const int colonna = colonne_ == 0 ? -1 : std::clamp(colonna_ < 0 ? colonneFisse_ : colonna_, 0, colonne_ - 1);
    const bool rigaDiversa = riga != riga_;
    const bool cellaDiversa = rigaDiversa || colonna != colonna_;
    riga_ = riga;
    colonna_ = colonna;
    // The first scrolled row lies below the fixed ones. The inner max keeps the upper bound from
    // falling under the lower one, which std::clamp forbids: with 2 rows, both fixed, the bounds
    // are 2 and 2.
    const int prima = std::clamp(primaRiga_, righeFisse_, std::max(righeFisse_, righe_ - 1));
    const int sinistra = std::clamp(primaColonna_, colonneFisse_, std::max(colonneFisse_, colonne_ - 1));
    const bool scorrimento = prima != primaRiga_ || sinistra != primaColonna_;
    primaRiga_ = prima;
    primaColonna_ = sinistra;
    // Signals go out after all the fields are set, so a receiver that reads the model back sees
    // the new state.
    if (rigaDiversa)
        emit rigaCambiata(riga_);
    if (cellaDiversa)
        emit cellaCorrenteCambiata(riga_, colonna_);
    if (scorrimento)
        emit scorrimentoCambiato(primaRiga_, primaColonna_);
}

void CelleGriglia::setRows(int righe)
{
    righe = std::max(0, righe);
    if (righe == righe_)
        return;
    // Qt wants the first and last row affected, both inclusive, before the data changes: going
    // from 3 rows to 5, or from 5 to 3, names rows 3 and 4.
    if (righe > righe_)
        beginInsertRows({}, righe_, righe - 1);
    else
        beginRemoveRows({}, righe, righe_ - 1);
    celle_.resize(righe, std::vector<Cella>(colonne_));
    altezze_.resize(righe, -1);
    nascoste_.resize(righe, 0);
    righeUnite_.resize(righe, 0);
    // Remembered before righe_ is overwritten, so that the end call matches the begin call.
    const bool aggiunte = righe > righe_;
    righe_ = righe;
    if (aggiunte)
        endInsertRows();
    else
        endRemoveRows();
    if (righeFisse_ > righe_) {
        righeFisse_ = righe_;
        tuttoCambiato();
    }
    // Follows the end call, so that receivers of its signals find the model's change of size
    // complete.
    riportaDentro();
    emit geometriaCambiata();
    if (unisci_)
        emit unioniCambiate();
}

void CelleGriglia::setCols(int colonne)
{
    colonne = std::max(0, colonne);
    if (colonne == colonne_)
        return;
    if (colonne > colonne_)
        beginInsertColumns({}, colonne_, colonne - 1);
    else
        beginRemoveColumns({}, colonne, colonne_ - 1);
    // Each row has its own vector of cells, and cella relies on their all being colonne_ long.
    for (auto& riga : celle_)
        riga.resize(colonne);
    larghezze_.resize(colonne, -1);
    allineamenti_.resize(colonne, AllineamentoGenerale);
    allineamentiFissi_.resize(colonne, -1);
    const bool aggiunte = colonne > colonne_;
    colonne_ = colonne;
    if (aggiunte)
        endInsertColumns();
    else
        endRemoveColumns();
    if (colonneFisse_ > colonne_) {
        colonneFisse_ = colonne_;
        tuttoCambiato();
    }
    riportaDentro();
    emit geometriaCambiata();
    if (unisci_)
        emit unioniCambiate();
}

void CelleGriglia::setFixedRows(int righe)
{
    righe = std::clamp(righe, 0, righe_);
    if (righe == righeFisse_)
        return;
    righeFisse_ = righe;
    riportaDentro();
    // Default colours and the heading alignment depend on which rows are fixed, so cells change
    // their look without being written to.
    tuttoCambiato();
    emit geometriaCambiata();
}

void CelleGriglia::setFixedCols(int colonne)
{
    colonne = std::clamp(colonne, 0, colonne_);
    if (colonne == colonneFisse_)
        return;
    colonneFisse_ = colonne;
    riportaDentro();
    tuttoCambiato();
    emit geometriaCambiata();
    // Merged runs stop at the edge of the fixed columns, so moving that edge can split or join
    // them. Fixed rows have no such effect.
    if (unisci_)
        emit unioniCambiate();
}

QString CelleGriglia::TextMatrix(int riga, int colonna) const
{
    const Cella* c = cella(riga, colonna);
    return c ? c->testo : QString();
}

void CelleGriglia::setTextMatrix(int riga, int colonna, const QString& testo)
{
    Cella* c = cella(riga, colonna);
    // An equal text sends no signal, so a receiver that writes the same text back starts no loop.
    if (!c || c->testo == testo)
        return;
    c->testo = testo;
    cellaModificata(riga, colonna, true);
}

// Selecting a row also turns the highlight back on after NascondiCorrente. The cell signal is
// therefore sent even for the row that is already current if the highlight was off, while
// rigaCambiata is kept for a real change of row. A row out of range changes nothing, not even the
// highlight.
void CelleGriglia::setRow(int riga)
{
    if (riga < 0 || riga >= righe_)
        return;
    const bool evidenzia = !evidenziata_;
    evidenziata_ = true;
    if (riga != riga_) {
        riga_ = riga;
        emit rigaCambiata(riga_);
    } else if (!evidenzia) {
        return;
    }
    emit cellaCorrenteCambiata(riga_, colonna_);
}

void CelleGriglia::setCol(int colonna)
{
    if (colonna < 0 || colonna >= colonne_)
        return;
    const bool evidenzia = !evidenziata_;
    evidenziata_ = true;
    // As in setRow, the current column is signalled again only if this call brings the highlight
    // back.
    if (colonna == colonna_ && !evidenzia)
        return;
    colonna_ = colonna;
    emit cellaCorrenteCambiata(riga_, colonna_);
}

// The current row and column are kept; only the highlight goes, until setRow or setCol is next
// called with a valid position.
void CelleGriglia::NascondiCorrente()
{
    if (!evidenziata_)
        return;
    evidenziata_ = false;
    emit cellaCorrenteCambiata(riga_, colonna_);
}

int CelleGriglia::CellAlignment(int riga, int colonna) const
{
    const Cella* c = cella(riga, colonna);
    return c ? c->allineamento : -1;
}

void CelleGriglia::setCellAlignment(int riga, int colonna, int codice)
{
    Cella* c = cella(riga, colonna);
    if (!c)
        return;
    // -1 means that the cell has no alignment of its own and follows its column.
    c->allineamento = codice < 0 ? -1 : codice;
    cellaModificata(riga, colonna, false);
}

int32_t CelleGriglia::CellBackColor(int riga, int colonna) const
{
    const Cella* c = cella(riga, colonna);
    if (c && c->sfondo)
        return *c->sfondo;
    // The default is worked out at each reading and not stored, so a cell without its own colour
    // follows when it becomes fixed or stops being so.
    return RiferimentoColoreSistema(EFissa(riga, colonna) ? ColoreSistema::FacciaPulsante : ColoreSistema::Finestra);
}

void CelleGriglia::setCellBackColor(int riga, int colonna, int32_t colore)
{
    if (Cella* c = cella(riga, colonna)) {
        c->sfondo = colore;
        cellaModificata(riga, colonna, false);
    }
}

int32_t CelleGriglia::CellForeColor(int riga, int colonna) const
{
    const Cella* c = cella(riga, colonna);
    if (c && c->primoPiano)
        return *c->primoPiano;
    return RiferimentoColoreSistema(EFissa(riga, colonna) ? ColoreSistema::TestoPulsante
                                                          : ColoreSistema::TestoFinestra);
}

void CelleGriglia::setCellForeColor(int riga, int colonna, int32_t colore)
{
    if (Cella* c = cella(riga, colonna)) {
        c->primoPiano = colore;
        cellaModificata(riga, colonna, false);
    }
}

bool CelleGriglia::CellFontBold(int riga, int colonna) const
{
    const Cella* c = cella(riga, colonna);
    return c && c->grassetto;
}

void CelleGriglia::setCellFontBold(int riga, int colonna, bool grassetto)
{
    Cella* c = cella(riga, colonna);
    if (!c || c->grassetto == grassetto)
        return;
    c->grassetto = grassetto;
    cellaModificata(riga, colonna, false);
}

// The cell's own alignment comes first, then in fixed rows the column's heading alignment if one
// is set, then the column's. With no cell value, heading 7 and column 1, a fixed row gets 7 and
// the rows below get 1.
int CelleGriglia::AllineamentoEffettivo(int riga, int colonna) const
{
    const Cella* c = cella(riga, colonna);
    if (!c)
        return AllineamentoGenerale;
    if (c->allineamento >= 0)
        return c->allineamento;
    if (riga < righeFisse_ && allineamentiFissi_[colonna] >= 0)
        return allineamentiFissi_[colonna];
    return allineamenti_[colonna];
}

int CelleGriglia::ColWidth(int colonna) const
{
    return Misura(larghezze_, colonna, LarghezzaColonnaPredefinita);
}

void CelleGriglia::setColWidth(int colonna, int twips)
{
    if (ImpostaMisura(larghezze_, colonna, twips))
        emit geometriaCambiata();
}

int CelleGriglia::RowHeight(int riga) const
{
    return Misura(altezze_, riga, AltezzaRigaPredefinita);
}

void CelleGriglia::setRowHeight(int riga, int twips)
{
    if (ImpostaMisura(altezze_, riga, twips))
        emit geometriaCambiata();
}

bool CelleGriglia::RowHidden(int riga) const
{
    return riga >= 0 && riga < righe_ && nascoste_[riga];
}

void CelleGriglia::setRowHidden(int riga, bool nascosta)
{
    if (riga < 0 || riga >= righe_ || bool(nascoste_[riga]) == nascosta)
        return;
    nascoste_[riga] = nascosta;
    emit geometriaCambiata();
}

// The sum of the widths before the column: 0 for the first, the full width for an index at or past
// the end.
int CelleGriglia::PosizioneColonna(int colonna) const
{
    int twips = 0;
    for (int c = 0; c < std::min(colonna, colonne_); ++c)
        twips += ColWidth(c);
    return twips;
}

int CelleGriglia::PosizioneRiga(int riga) const
{
    int twips = 0;
    // Hidden rows take no space here, though RowHeight still returns their stored height.
    for (int r = 0; r < std::min(riga, righe_); ++r)
        if (!nascoste_[r])
            twips += RowHeight(r);
    return twips;
}

int CelleGriglia::ColAlignment(int colonna) const
{
    return colonna >= 0 && colonna < colonne_ ? allineamenti_[colonna] : AllineamentoGenerale;
}

void CelleGriglia::setColAlignment(int colonna, int codice)
{
    if (colonna < 0 || colonna >= colonne_)
        return;
    allineamenti_[colonna] = codice;
    // Without rows there is no cell to report, but the alignment is kept for rows added later.
    if (righe_ > 0)
        emit dataChanged(index(0, colonna), index(righe_ - 1, colonna));
}

int CelleGriglia::FixedAlignment(int colonna) const
{
    return colonna >= 0 && colonna < colonne_ ? allineamentiFissi_[colonna] : -1;
}

void CelleGriglia::setFixedAlignment(int colonna, int codice)
{
    if (colonna < 0 || colonna >= colonne_)
        return;
    allineamentiFissi_[colonna] = codice < 0 ? -1 : codice;
    // Heading alignments show in fixed rows alone, so no other cells are reported.
    if (righeFisse_ > 0)
        emit dataChanged(index(0, colonna), index(righeFisse_ - 1, colonna));
}

void CelleGriglia::setMergeCells(bool unisci)
{
    if (unisci == unisci_)
        return;
    unisci_ = unisci;
    emit unioniCambiate();
}

bool CelleGriglia::MergeRow(int riga) const
{
    return riga >= 0 && riga < righe_ && righeUnite_[riga];
}

void CelleGriglia::setMergeRow(int riga, bool unisci)
{
    if (riga < 0 || riga >= righe_ || bool(righeUnite_[riga]) == unisci)
        return;
    // The mark is stored even while merging is off and takes effect when setMergeCells turns it
    // on.
    righeUnite_[riga] = unisci;
    if (unisci_)
        emit unioniCambiate();
}

// Finds the runs afresh from the texts at each call. With one fixed column and the texts A, A, B,
// B, B, the two A cells stay apart because the fixed edge lies between them, and the B cells give
// one run from column 2, 3 wide.
std::vector<Unione> CelleGriglia::Unioni() const
{
    std::vector<Unione> unioni;
    if (!unisci_)
        return unioni;
    for (int r = 0; r < righe_; ++r) {
        if (!righeUnite_[r])
            continue;
        // Runs of equal texts within the fixed columns, then within the others.
        for (auto [inizio, fine] : {std::pair{0, colonneFisse_}, std::pair{colonneFisse_, colonne_}}) {
            for (int c = inizio; c < fine;) {
                int ultima = c;
                const QString& testo = celle_[r][c].testo;
                // Empty cells do not merge, even side by side.
                while (ultima + 1 < fine && !testo.isEmpty() && celle_[r][ultima + 1].testo == testo)
                    ++ultima;
                if (ultima > c)
                    unioni.push_back({r, c, ultima - c + 1});
                // Goes on after the run, so no column belongs to two merges.
                c = ultima + 1;
            }
        }
    }
    return unioni;
}

void CelleGriglia::setTopRow(int riga)
{
    // Rows that are fixed cannot be scrolled to; a smaller value is raised to the first row below
    // them.
    riga = std::clamp(riga, righeFisse_, std::max(righeFisse_, righe_ - 1));
    if (riga == primaRiga_)
        return;
    primaRiga_ = riga;
    emit scorrimentoCambiato(primaRiga_, primaColonna_);
}

void CelleGriglia::setLeftCol(int colonna)
{
    colonna = std::clamp(colonna, colonneFisse_, std::max(colonneFisse_, colonne_ - 1));
    if (colonna == primaColonna_)
        return;
    primaColonna_ = colonna;
    emit scorrimentoCambiato(primaRiga_, primaColonna_);
}

// One text serves the whole grid, so a new one concerns every cell.
void CelleGriglia::setToolTipText(const QString& testo)
{
    if (testo == suggerimento_)
        return;
    suggerimento_ = testo;
    tuttoCambiato();
}

// Resets texts and cell formats. Sizes, column alignments, hidden rows, merge marks and the
// current cell stay as they are.
void CelleGriglia::Clear()
{
    for (auto& riga : celle_)
        for (auto& c : riga)
            c = Cella{};
    tuttoCambiato();
    if (unisci_)
        emit unioniCambiate();
}

int CelleGriglia::rowCount(const QModelIndex& genitore) const
{
    // A table has no child rows, and Qt expects 0 below a valid index.
    return genitore.isValid() ? 0 : righe_;
}

int CelleGriglia::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : colonne_;
}

QVariant CelleGriglia::data(const QModelIndex& indice, int ruolo) const
{
    const int r = indice.row();
    const int c = indice.column();
    const Cella* cl = cella(r, c);
    if (!indice.isValid() || !cl)
        return {};
    switch (ruolo) {
    case Qt::DisplayRole:
        return cl->testo;
    case Qt::TextAlignmentRole:
        return AllineamentoQt(AllineamentoEffettivo(r, c), cl->testo).toInt();
    case Qt::BackgroundRole:
        return QBrush(ColoreQt(CellBackColor(r, c)));
    case Qt::ForegroundRole:
        return QBrush(ColoreQt(CellForeColor(r, c)));
    case Qt::FontRole:
        // Only bold cells bring a font; for the others the empty answer leaves the view's own font
        // in use.
        if (cl->grassetto) {
            QFont grassetto;
            grassetto.setBold(true);
            return grassetto;
        }
        return {};
    case Qt::ToolTipRole:
        return suggerimento_.isEmpty() ? QVariant() : QVariant(suggerimento_);
    default:
        return {};
    }
}

Qt::ItemFlags CelleGriglia::flags(const QModelIndex& indice) const
{
    // Cells are enabled but neither selectable nor editable through Qt; the current cell is kept
    // by setRow and setCol instead.
    return indice.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace caldavia
