/*
 * Fits the generic archive window FinestraArchivio to the generators' sheet, so most overrides
 * here either forward to Scheda or add its picture to what the base does. Scheda is built from the
 * window's own record, clipboard and change flags, and both sides work on the same data. The
 * picture travels beside the record: Image1 is the current one, Image2 the last stored one, and a
 * third copy in the application state serves the clipboard. Where an override extends the base,
 * the base call comes first and the picture follows.
 */
#include "archives/ArchivioGeneratori.h"

#include "archives/FiltroGeneratori.h"
#include "archives/MappeArchivio.h"
#include "archives/ScambioXml.h"
#include "core/Comandi.h"
#include "core/FinestraFiglia.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

#include <QMetaType>

namespace caldavia {

DescrizioneArchivio DescrizioneGeneratori()
{
    DescrizioneArchivio d = DescrizioneDelTipo(Tag::Generatori);
    d.colonnaNome = QStringLiteral("modello");
    d.colonnaRicerca = QStringLiteral("modello");
    d.promptRicerca = PromptRicercaGeneratori();
    d.elenco = {{QStringLiteral("marca"), QStringLiteral("Marca"), 2000},
                {QStringLiteral("modello"), QStringLiteral("Modello"), 0, 3400},
                {QStringLiteral("PotenzaNom"), QStringLiteral("P.Nom [kW]"), 1000, 0, QStringLiteral("###,###,###,##0.0")}};
    // The sortable columns come from the generators' own order table. The first character of a tie
    // break is dropped before the split, so ",a,b" gives the two columns a and b.
    for (const OrdineGeneratori& o : OrdiniGeneratori()) {
        ColonnaOrdinabile c;
        c.colonna = o.colonna;
        c.spareggio = o.tieBreak.mid(1).split(QLatin1Char(','));
        d.ordinabili.push_back(c);
    }
    d.larghezza = 7620;
    d.altezza = 8145;
    d.comandiImmagine = true;
    d.formattaSeFiltroAnnullato = true;
    return d;
}

// The base is constructed before Scheda, which takes the base's members as arguments. The lambda
// returns the key by reference, so the base can set it as well as read it.
LogicaGeneratori::LogicaGeneratori(QSqlDatabase db, const ContestoArchivio& contesto)
    : FinestraArchivio<GeneratoreArchivio>(DescrizioneGeneratori(), std::move(db), contesto,
                                           {&contesto.stato.SelezioneGeneratore, &contesto.stato.AppuntiGeneratore,
                                            &contesto.stato.ArchivioGeneratoriAperto},
                                           [](GeneratoreArchivio& g) -> int32_t& { return g.ID_generatore; }),
      Scheda(contesto.stato, contesto.barra, contesto.finestre, RecordCorrente, RecordMostrato, AppuntiFinestra,
             RecordCambiato, NuovoRecordInCorso)
{
}

void LogicaGeneratori::Carica(const QSqlRecord& riga) { Scheda.CaricaRiga(riga); }

void LogicaGeneratori::Mostra()
{
    // ImmagineGiaImpostata is lowered only after the sheet is shown: a picture set by
    // RipristinaMostrato or IncollaDaAppunti is still marked during that showing, but not for the
    // next record.
    Scheda.MostraRecordCorrente();
    Scheda.ImmagineGiaImpostata = false;
}

void LogicaGeneratori::Salva(bool leggiScheda)
{
    // A new row's defaults are written without reading the sheet.
    const bool nuovo = NuovoRecordInCorso;
    // The sheet counts as holding a new record when one is in progress or when the caller asks not
    // to read the boxes. The real flag is put back as soon as the values are collected.
    NuovoRecordInCorso = nuovo || !leggiScheda;
    const ValoriRiga valori = Scheda.SalvaRecordCorrente();
    NuovoRecordInCorso = nuovo;
    for (const auto& [colonna, valore] : valori)
        RecADO().ImpostaValore(colonna, valore);
    // Without a picture the column gets a null of byte array type, not a zero-length value.
    RecADO().ImpostaValore(QStringLiteral("immagine"), Scheda.Image1.isEmpty()
                                                           ? QVariant(QMetaType::fromType<QByteArray>())
                                                           : QVariant(Scheda.Image1));
}

void LogicaGeneratori::Azzera() { Scheda.AzzeraRecordCorrente(); }

std::optional<CondizioneSql> LogicaGeneratori::ChiediFiltro()
{
    // A missing dialog and a cancelled one end alike, with no condition.
    if (!ChiediFiltroGeneratori)
        return std::nullopt;
    const QString espressione = ChiediFiltroGeneratori();
    if (espressione.isEmpty())
        return std::nullopt;
    // The condition is built for the database engine in use.
    return CondizioneFiltroGeneratori(MotoreDi(RecADO().Database()), espressione);
}

void LogicaGeneratori::RipristinaMostrato()
{
    // Counterpart of RecordMemorizzato: storing copies Image1 to Image2, and undoing brings Image2
    // back. The flag marks the picture as already set for the next Mostra.
    FinestraArchivio<GeneratoreArchivio>::RipristinaMostrato();
    Scheda.Image1 = Scheda.Image2;
    Scheda.ImmagineGiaImpostata = true;
}

void LogicaGeneratori::RecordMemorizzato()
{
    FinestraArchivio<GeneratoreArchivio>::RecordMemorizzato();
    Scheda.Image2 = Scheda.Image1;
}

void LogicaGeneratori::CopiaInAppunti()
{
    FinestraArchivio<GeneratoreArchivio>::CopiaInAppunti();
    stato_.ImmagineAppuntiGeneratore = Scheda.Image1;
}

void LogicaGeneratori::IncollaDaAppunti()
{
    FinestraArchivio<GeneratoreArchivio>::IncollaDaAppunti();
    Scheda.Image1 = stato_.ImmagineAppuntiGeneratore;
    Scheda.ImmagineGiaImpostata = true;
}

void LogicaGeneratori::ImpostaChiaveCorrente(int32_t chiave)
{
    FinestraArchivio<GeneratoreArchivio>::ImpostaChiaveCorrente(chiave);
    Scheda.RigaMemorizzata(chiave);
}

void LogicaGeneratori::ImpostaAperto(bool aperto)
{
    FinestraArchivio<GeneratoreArchivio>::ImpostaAperto(aperto);
    if (aperto) {
        Scheda.Carica();
        PulsantiImmagineAbilitati = false;
    } else {
        Scheda.Scarica();
    }
}

void LogicaGeneratori::ComandoImmagine(const QString& chiave)
{
    if (chiave == ChiaveFunzioni::Immagine) {
        if (ScegliImmagine)
            Scheda.ImmagineScelta(ScegliImmagine());
    } else if (chiave == ChiaveFunzioni::CancellaImmagine) {
        // The picture is deleted only on an explicit Si.
        if (MostraMessaggio(QStringLiteral("Cancellare l'immagine?"), IconaMessaggio::Esclamazione,
                            PulsantiMessaggio::SiNo, RispostaMessaggio::No) == RispostaMessaggio::Si)
            Scheda.CancellaImmagine();
    } else if (chiave == ChiaveFunzioni::IncollaImmagine) {
        // Without the port an empty array is passed on, the same as a clipboard with no bitmap.
        Scheda.ImmagineIncollata(ImmagineDagliAppunti ? ImmagineDagliAppunti() : QByteArray());
    }
}

void LogicaGeneratori::SchedaScelta(int pagina) { PulsantiImmagineAbilitati = pagina == 1; }

void LogicaGeneratori::Attivata() { AbilitaStampaArchivio(); }

void LogicaGeneratori::Scaricata() { DisabilitaComandiArchivio(); }

void LogicaGeneratori::ImportaTabella(const QString& percorso) { ImportaGeneratori(stato_, barra_, percorso); }

} // namespace caldavia
