#include "core/FinestraFiglia.h"

#include "core/TipiArchivio.h"

namespace caldavia {

bool TagArchivio(const QString& tag) { return TipoArchivioDelTag(tag) != nullptr; }

const QStringList& ChiaviFunzioni()
{
    using namespace ChiaveFunzioni;
    static const QStringList chiavi = {Primo,    Precedente, Successivo, Ultimo, Nuovo, Cancella,
                                       Trova,    Filtro,     Memorizza,  Annulla, Taglia, Copia,
                                       Incolla,  Immagine,   CancellaImmagine, IncollaImmagine};
    return chiavi;
}

const QStringList& ChiaviFunzioni2()
{
    using namespace ChiaveFunzioni2;
    static const QStringList chiavi = {Primo,         Precedente, Successivo, Ultimo,  Nuovo, Cancella,
                                       CancellaTutti, Muro,       Memorizza,  Annulla, Su,    Giu};
    return chiavi;
}

namespace {

GuardiaChiaviFunzioni::Gestore& GestoreChiavi()
{
    static GuardiaChiaviFunzioni::Gestore gestore;
    return gestore;
}

bool ChiaveNota(const QStringList& chiavi, const char* membro, const QString& chiave)
{
    if (chiavi.contains(chiave))
        return true;
    qWarning("%s: chiave sconosciuta \"%s\"", membro, qPrintable(chiave));
    if (GestoreChiavi())
        GestoreChiavi()(QString::fromLatin1(membro), chiave);
    return false;
}

} // namespace

bool ChiaveFunzioniNota(const QString& chiave) { return ChiaveNota(ChiaviFunzioni(), "Funzioni", chiave); }

bool ChiaveFunzioni2Nota(const QString& chiave) { return ChiaveNota(ChiaviFunzioni2(), "Funzioni2", chiave); }

GuardiaChiaviFunzioni::GuardiaChiaviFunzioni(Gestore gestore) : precedente_(std::move(GestoreChiavi()))
{
    GestoreChiavi() = std::move(gestore);
}

GuardiaChiaviFunzioni::~GuardiaChiaviFunzioni() { GestoreChiavi() = std::move(precedente_); }

void InviaFunzioni(FinestraFiglia& finestra, const QString& chiave)
{
    if (ChiaveFunzioniNota(chiave))
        finestra.Funzioni(chiave);
}

void InviaFunzioni2(FinestraFiglia& finestra, const QString& chiave)
{
    if (ChiaveFunzioni2Nota(chiave))
        finestra.Funzioni2(chiave);
}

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
