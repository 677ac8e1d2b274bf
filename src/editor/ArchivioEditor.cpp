/*
 * Takes an archive search from the typed text to one record key, and supplies the questions and
 * warnings shown around a take or a store. CercaInArchivio reports a failed or fruitless search
 * itself, so its caller gets just a key or 0 and has no message left to show. In both
 * confirmations anything but an explicit Yes counts as a refusal.
 */
#include "editor/ArchivioEditor.h"

#include "archives/RigheArchivio.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

namespace caldavia {

PorteArchivioEditor& PorteArchivio()
{
    // One instance, built at the first call; since callers get a reference, ports filled in later
    // reach whoever already holds it.
    static PorteArchivioEditor porte;
    return porte;
}

QString EtichettaRicerca(const QString& primaRiga)
{
    return primaRiga + QStringLiteral("\r\n\r\nPer effettuare la ricerca esclusivamente per la parola inserita basta "
                                      "spuntare la casella \"corrispondenza esatta\".");
}

int32_t CercaInArchivio(const ContestoArchivioEditor& contesto, const RicercaArchivio& r)
{
    StatoApplicazione& s = contesto.stato;
    const auto& chiedi = contesto.porte.ChiediRicerca;
    const std::optional<RicercaDigitata> digitata = chiedi ? chiedi(r.dialogo) : std::nullopt;
    if (!digitata || digitata->testo.isEmpty())
        return 0;
    const EsitoRicercaTesto e = CercaPerTesto(r.archivio, digitata->testo, digitata->esatta);
    if (!e.ok) {
        MessaggioErroreArchivio(QStringLiteral("Ricerca nell'archivio non riuscita."), e.errore);
        return 0;
    }
    if (e.chiavi.empty()) {
        MessaggioAttenzione(r.nessunRisultato);
        return 0;
    }
    // A single match is returned without touching IDRecordScelto, which keeps its former value;
    // only a pick among several writes it.
    if (e.chiavi.size() == 1)
        return e.chiavi.front();
    const auto& scegli = contesto.porte.SelezioneMultipla;
    s.IDRecordScelto = scegli ? scegli(r.archivio, e.condizione) : 0;
    return s.IDRecordScelto > 0 ? s.IDRecordScelto : 0;
}

bool ConfermaSostituzione(bool inUso, const QString& domanda, IconaMessaggio icona)
{
    return !inUso ||
           MostraMessaggio(domanda, icona, PulsantiMessaggio::SiNo, RispostaMessaggio::No) == RispostaMessaggio::Si;
}

bool ConfermaInserimento(const QString& domanda)
{
    return MostraMessaggio(domanda, IconaMessaggio::Domanda, PulsantiMessaggio::SiNo, RispostaMessaggio::No) ==
           RispostaMessaggio::Si;
}

void MessaggioErroreArchivio(const QString& operazione, const QString& errore)
{
    MessaggioAttenzione(QStringLiteral("Attenzione! ") + operazione + QStringLiteral("\r\n\r\n") + errore);
}

} // namespace caldavia
