/*
 * Runs the archive of linear thermal bridges without widgets: a row is read into RecordCorrente,
 * shown in three text boxes and a picture, edited, and written back. The base catalogue window
 * works through the overrides here: Carica fills the record, Mostra copies it to the card, Salva
 * commits the boxes and hands the columns to the record set, and Azzera prepares an empty record.
 * A key press marks the record as changed and leaving a box commits its text, so what is stored
 * comes from the record and not straight from the card.
 */
#include "archives/ArchivioPontiTermici.h"

#include "archives/MappeArchivio.h"
#include "archives/ScambioMateriali.h"
#include "core/FinestraFiglia.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

#include <QSqlRecord>

namespace caldavia {

DescrizioneArchivio DescrizionePontiTermici()
{
    DescrizioneArchivio d = DescrizioneDelTipo(Tag::PontiTermici);
    d.colonnaNome = QStringLiteral("Descrizione");
    d.colonnaRicerca = QStringLiteral("Descrizione");
    d.promptRicerca = QStringLiteral("Per trovare i dati desiderati occorre scrivere una stringa di ricerca relativa "
                                     "alla descrizione del ponte termico nella casella sottostante e premere il tasto "
                                     "\"Ok\".");
    d.elenco = {{QStringLiteral("tipologia"), QStringLiteral("Tipologia"), 2000},
                {QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), 0, 3400},
                {QStringLiteral("trasm_lin"), QStringLiteral("K [W/m K]"), 1000, 0,
                 QStringLiteral("###,###,###,##0.000")}};
    d.ordinabili = {
        {QStringLiteral("tipologia"), {QStringLiteral("Descrizione"), QStringLiteral("ID_ponte_termico")}},
        {QStringLiteral("Descrizione"), {QStringLiteral("ID_ponte_termico")}},
        {QStringLiteral("trasm_lin"), {QStringLiteral("Descrizione"), QStringLiteral("ID_ponte_termico")}}};
    d.larghezza = 7620;
    d.altezza = 5850;
    return d;
}

const NomiControlli& NomiControlliPontiTermici()
{
    static const NomiControlli n({{"Text1", 0, 2},
                                  {"Shape1", 0, 5},
                                  {"LegendaPonte", 0, 5},
                                  {"Picture1"},
                                  {"Image1"},
                                  {"Image2"},
                                  {"VSViewPort1"}});
    return n;
}

const RegolaNumero& RegolaTrasmittanzaLineica()
{
    // The rule is built once, at the first call, and is shared by Mostra and committa, so the box
    // is shown and read back under the same settings. The range runs from -10 to 10, which is why
    // the key filter of this box is the one with a sign.
    static const RegolaNumero r = [] {
        RegolaNumero k;
        k.minimo = -10;
        k.massimo = 10;
        k.etichetta = QStringLiteral("Trasmittanza lineica del ponte termico");
        k.genere = 1;
        k.maschera = QStringLiteral("##0.000");
        k.nonNumerico = TestoNonNumerico::Zero;
        return k;
    }();
    return r;
}

LogicaPontiTermici::LogicaPontiTermici(QSqlDatabase db, const ContestoArchivio& contesto)
    : FinestraCatalogo<PonteTermicoArchivio>(DescrizionePontiTermici(), std::move(db), contesto,
                                             {&contesto.stato.SelezionePonteTermico,
                                              &contesto.stato.AppuntiPonteTermico, &contesto.stato.ArchivioPontiAperto},
          [](PonteTermicoArchivio& p) -> int32_t& { return p.ID_ponte_termico; }, &PonteTermicoArchivio::immagine)
{
}

void LogicaPontiTermici::Carica(const QSqlRecord& riga)
{
    PonteTermicoArchivio r;
    QStringList nulle;
    MappaPontiTermici().Leggi(riga, r, 0, &nulle);
    // A null key leaves the record with the key it had before the read, and a null description
    // becomes "-", the same text Azzera sets. Both are settled on the local copy before it
    // replaces RecordCorrente, because the old key is still needed here.
    if (nulle.contains(QStringLiteral("ID_ponte_termico"), Qt::CaseInsensitive))
        r.ID_ponte_termico = RecordCorrente.ID_ponte_termico;
    if (nulle.contains(QStringLiteral("Descrizione"), Qt::CaseInsensitive))
        r.descrizione = QStringLiteral("-");
    RecordCorrente = r;
}

void LogicaPontiTermici::Mostra()
{
    const PonteTermicoArchivio& r = RecordCorrente;
    Scheda.Scrivi(1, r.descrizione.trimmed());
    Scheda.Scrivi(2, TestoNumero(r.trasm_lin, RegolaTrasmittanzaLineica()));
    Scheda.Scrivi(0, r.tipologia.trimmed());
    MostraImmagine();
}

void LogicaPontiTermici::Salva(bool leggiScheda)
{
    // The boxes are committed before the columns are set, since the values written below are taken
    // from the record.
    RileggiScheda(leggiScheda, Scheda.Text1[0], [this] {
        for (int i = 0; i <= 2; ++i)
            committa(i);
    });
    TrattinoSeVuoti();
    const PonteTermicoArchivio& r = RecordCorrente;
    // Only the card's columns: those an import filled stay as they are.
    RecordSetArchivio& rs = RecADO();
    rs.ImpostaValore(QStringLiteral("trasm_lin"), double(r.trasm_lin));
    rs.ImpostaValore(QStringLiteral("Descrizione"), r.descrizione.trimmed());
    rs.ImpostaValore(QStringLiteral("tipologia"), r.tipologia);
    SalvaImmagine();
}

void LogicaPontiTermici::Azzera()
{
    PonteTermicoArchivio& r = RecordCorrente;
    r.trasm_lin = 0;
    r.descrizione = QStringLiteral("-");
    r.tipologia = QStringLiteral("-");
    r.immagine.clear();
    Image1.clear();
}

void LogicaPontiTermici::Text1_KeyPress(int indice, int16_t& tasto)
{
    // Family and description take free text; box 2 alone goes through the filter. A key dropped to
    // 0 and Enter (13) do not mark the record as changed.
    if (indice == 2)
        FiltraTastoConSegno(tasto);
    if (tasto != 0 && tasto != 13)
        RecordCambiato = true;
}

void LogicaPontiTermici::Text1_LostFocus(int indice)
{
    stato_.TestoInizialeCampo.clear();
    stato_.TestoAnnullato.clear();
    committa(indice);
}

void LogicaPontiTermici::committa(int indice)
{
    PonteTermicoArchivio& r = RecordCorrente;
    if (indice == 0)
        r.tipologia = Scheda.Testo(0);
    else if (indice == 1)
        r.descrizione = Scheda.Testo(1);
    else if (indice == 2)
        r.trasm_lin = float(Scheda.Committa({barra_, stato_, finestre_}, 2, r.trasm_lin, RegolaTrasmittanzaLineica()));
}

void LogicaPontiTermici::ImportaTabella(const QString& percorso)
{
    QSqlDatabase db = RecADO().Database();
    ImportaTabellaPontiTermici(stato_, barra_, db, percorso);
}

} // namespace caldavia
