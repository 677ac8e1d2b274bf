#include "core/FinestraFiglia.h"

#include "core/TipiArchivio.h"

namespace caldavia {

bool TagArchivio(const QString& tag) { return TipoArchivioDelTag(tag) != nullptr; }

QString FinestraFiglia::TestoSelezionatoControlloAttivo() const
{
    // The focused box is asked through the non-const member: reading its
    // selection changes nothing.
    CasellaTesto* casella = const_cast<FinestraFiglia*>(this)->CasellaAttiva();
    return casella ? casella->TestoSelezionato() : QString();
}

namespace {
CorniceDocumenti nessunaCornice;
CorniceDocumenti* corniceAttuale = nullptr;
} // namespace

CorniceDocumenti& Cornice() { return corniceAttuale ? *corniceAttuale : nessunaCornice; }

void ImpostaCornice(CorniceDocumenti* cornice) { corniceAttuale = cornice; }

AzioneApertura AzioneMostraORipristina(StatoFinestra stato, bool davanti)
{
    switch (stato) {
    case StatoFinestra::Normale: return davanti ? AzioneApertura::MostraDavanti : AzioneApertura::Mostra;
    case StatoFinestra::Minimizzata: return AzioneApertura::Ripristina;
    case StatoFinestra::Massimizzata: return AzioneApertura::Niente;
    }
    return AzioneApertura::Niente;
}

void MostraORipristina(FinestraFiglia& finestra, bool davanti)
{
    switch (AzioneMostraORipristina(finestra.Stato(), davanti)) {
    case AzioneApertura::Mostra: finestra.Mostra(false); break;
    case AzioneApertura::MostraDavanti: finestra.Mostra(true); break;
    case AzioneApertura::Ripristina: finestra.Ripristina(); break;
    case AzioneApertura::Niente: break;
    }
}

bool MostraORipristina(CorniceDocumenti& cornice, const QString& tag, bool davanti)
{
    FinestraFiglia* finestra = cornice.Finestra(tag, true);
    if (!finestra)
        return false;
    MostraORipristina(*finestra, davanti);
    return true;
}

} // namespace caldavia
