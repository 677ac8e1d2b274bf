#include "app/ComandiArchivio.h"

#include "archives/Archivio.h"
#include "archives/Dialetto.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/FinestraFiglia.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "core/TipiArchivio.h"
#include "platform/MessageBox.h"

#include <QSqlDatabase>
#include <array>

namespace caldavia {

namespace {

struct CoppiaChiave {
    const char* voce;
    const QString& chiave;
};

namespace R = ChiaveFunzioni;
const std::array<CoppiaChiave, 13> VociRecord{{
    {"mnuEditFileFirst", R::Primo},     {"mnuEditFilePrev", R::Precedente}, {"mnuEditFileNext", R::Successivo},
    {"mnuEditFileLast", R::Ultimo},     {"mnuEditFileNew", R::Nuovo},       {"mnuEditFileDelete", R::Cancella},
    {"mnuEditFileFind", R::Trova},      {"mnuEditFileFilter", R::Filtro},   {"mnuEditFileMem", R::Memorizza},
    {"mnuEditFileCan", R::Annulla},     {"mnuEditFileCut", R::Taglia},      {"mnuEditFileCopy", R::Copia},
    {"mnuEditFilePaste", R::Incolla},
}};

namespace S = ChiaveFunzioni2;
const std::array<CoppiaChiave, 12> VociStrato{{
    {"mnuStratoFirst", S::Primo},          {"mnuStratoPrev", S::Precedente}, {"mnuStratoNext", S::Successivo},
    {"mnuStratoLast", S::Ultimo},          {"mnuStratoNew", S::Nuovo},       {"mnuStratoDelete", S::Cancella},
    {"mnuStratoDeleteAll", S::CancellaTutti}, {"mnuStratoFind", S::Muro},    {"mnuStratoMem", S::Memorizza},
    {"mnuStratoCan", S::Annulla},          {"mnuStratoUp", S::Su},           {"mnuStratoDown", S::Giu},
}};

template <size_t N> QString cercaChiave(const std::array<CoppiaChiave, N>& tabella, const QString& voce)
{
    for (const CoppiaChiave& c : tabella)
        if (voce == QLatin1String(c.voce))
            return c.chiave;
    return {};
}

// The list of the active window read again and laid out.
void AggiornaElenco(FinestraFiglia& f)
{
    f.RequeryRecADO();
    f.FormattaGriglia();
}

// The folder of a chosen file, remembered in a key of "Settings" at once.
void RicordaCartella(const char* chiave, const QString& percorso)
{
    ScriviImpostazione(Impostazioni(), QStringLiteral("Settings"), QString::fromLatin1(chiave), CartellaDelFile(percorso));
}

// The archive exchange dialogs: an XML file proposed, filter 1.
RichiestaDialogoFile RichiestaXml(bool salva, const QString& cartella, const QString& titolo)
{
    RichiestaDialogoFile r;
    r.salva = salva;
    r.cartellaIniziale = cartella;
    r.titolo = titolo;
    r.filtro = 1;
    r.nomeFile = QStringLiteral("*.xml");
    r.estensionePredefinita = QStringLiteral("xml");
    return r;
}

} // namespace

QString ChiaveRecordArchivio(const QString& voce) { return cercaChiave(VociRecord, voce); }

QString ChiaveStrato(const QString& voce) { return cercaChiave(VociStrato, voce); }

QString TagArchivioDaAprire(const QString& nome)
{
    for (const TipoArchivio& a : TipiArchivio())
        if (nome == QLatin1String(a.voce) || nome == QLatin1String(a.pulsante))
            return a.tag;
    return {};
}

QString DomandaCancellaArchivio(const QString& tag)
{
    const TipoArchivio* a = TipoArchivioDelTag(tag);
    if (!a)
        return {};
    return QStringLiteral("ATTENZIONE! Verranno cancellati tutti i record dell'archivio %1.\n\n"
                          "Questa operazione non è reversibile. Si vuole procedere?")
        .arg(QString::fromUtf8(a->parola));
}

void mnuEditFileRefresh_Click()
{
    if (FinestraFiglia* f = Cornice().FinestraAttiva())
        AggiornaElenco(*f);
}

void mnuEditFileDeleteAll_Click()
{
    FinestraFiglia* f = Cornice().FinestraAttiva();
    if (!f)
        return;
    const TipoArchivio* a = TipoArchivioDelTag(f->Tag());
    if (!a)
        return;
    if (MostraMessaggio(DomandaCancellaArchivio(a->tag), IconaMessaggio::Critica, PulsantiMessaggio::SiNo,
                        RispostaMessaggio::No)
        != RispostaMessaggio::Si)
        return;
    QSqlDatabase db = ConnessioneArchivio();
    QString errore;
    const bool cancellati =
        db.isOpen() && Esegui(db, QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(a->tabella)), {}, &errore);
    if (!cancellati)
        MessaggioErrore(QStringLiteral("Attenzione! Non è stato possibile cancellare i record dell'archivio %1.%2")
                            .arg(QString::fromUtf8(a->parola),
                                 errore.isEmpty() ? QString() : QStringLiteral("\n\n") + errore));
    // The list shows what the archive holds, whether or not the rows went.
    AggiornaElenco(*f);
    f->ImpostaSchedeArchivio();
}

void mnuEditFileImportXML_Click()
{
    FinestraFiglia* f = Cornice().FinestraAttiva();
    if (!f)
        return;
    RichiestaDialogoFile r = RichiestaXml(false, Impostazioni().OpenXMLDir, QStringLiteral("Importa dati"));
    r.filtri << QStringLiteral("File XML (*.xml)");
    if (const TipoArchivio* a = TipoArchivioDelTag(f->Tag())) {
        if (*a->filtroLegacy)
            r.filtri << QString::fromLatin1(a->filtroLegacy);
        r.titolo += QStringLiteral(" nell'archivio ") + QString::fromUtf8(a->parola);
    }
    r.filtri << QStringLiteral("Tutti (*.*)");
    const auto scelta = MostraDialogoFile({Stato(), Finestre(), ProgettoCorrente()}, r);
    if (!scelta)
        return;
    f->ImportaTabella(scelta->percorso);
    AggiornaElenco(*f);
    // The imported rows may be the first ones: the record sheet comes back.
    f->ImpostaSchedeArchivio();
    RicordaCartella("OpenXMLDir", scelta->percorso);
}

void mnuEditFileXML_Click()
{
    FinestraFiglia* f = Cornice().FinestraAttiva();
    if (!f)
        return;
    RichiestaDialogoFile r = RichiestaXml(true, Impostazioni().SaveXMLDir, QStringLiteral("Esporta dati"));
    r.filtri << QStringLiteral("File XML contenente tutto l'archvio (*.xml)")
             << QStringLiteral("File XML contenente solo il record selezionato (*.xml)") << QStringLiteral("Tutti (*.*)");
    const auto scelta = MostraDialogoFile({Stato(), Finestre(), ProgettoCorrente()}, r);
    if (!scelta)
        return;
    if (scelta->filtro == 1)
        f->EsportaTabella(scelta->percorso);
    else if (scelta->filtro == 2)
        f->EsportaRecordCorrente(scelta->percorso);
    else
        MessaggioInformazione(QStringLiteral("Nessun dato esportato: scegliere come tipo di file uno dei due "
                                             "tipi di file XML."));
    RicordaCartella("SaveXMLDir", scelta->percorso);
}

void mnuEditFile_Click()
{
    FinestraFiglia* f = Cornice().FinestraAttiva();
    if (!f)
        return;
    AbilitaVoce(Comandi(), "mnuEditFilePaste", f->PulsanteToolbar1Abilitato(QStringLiteral("paste")));
    if (f->Tag() == Tag::Edilizie)
        AbilitaVoce(Comandi(), "mnuStrato", f->PaginaCorrente(QStringLiteral("C1Tab1")) == 1);
}

void mnuStrato_Click() { AbilitaVoce(Comandi(), "mnuStratoPaste", Stato().AppuntiMateriale.ID_materiale > 0); }

void RegistraComandiArchivio(RegistroComandi& comandi)
{
    const QString origine = QStringLiteral("archivio");
    comandi.Ritira(origine);
    const auto registra = [&](const QString& nome, GestoreComando gestore) {
        comandi.Registra(nome, std::move(gestore), origine);
    };
    // The record and layer keys go to the window in front.
    for (const CoppiaChiave& c : VociRecord)
        registra(QString::fromLatin1(c.voce), [chiave = c.chiave] {
            if (FinestraFiglia* f = Cornice().FinestraAttiva())
                InviaFunzioni(*f, chiave);
        });
    for (const CoppiaChiave& c : VociStrato)
        registra(QString::fromLatin1(c.voce), [chiave = c.chiave] {
            if (FinestraFiglia* f = Cornice().FinestraAttiva())
                InviaFunzioni2(*f, chiave);
        });
    registra(QStringLiteral("mnuStratoPaste"), [] {
        if (FinestraFiglia* f = Cornice().FinestraAttiva())
            f->IncollaMateriale();
    });
    registra(QStringLiteral("mnuStratoUpdateDB"), [] {
        if (FinestraFiglia* f = Cornice().FinestraAttiva())
            f->InserisciMaterialeArchivio();
    });
    registra(QStringLiteral("mnuEditFileRefresh"), mnuEditFileRefresh_Click);
    registra(QStringLiteral("mnuEditFileDeleteAll"), mnuEditFileDeleteAll_Click);
    registra(QStringLiteral("mnuEditFileImportXML"), mnuEditFileImportXML_Click);
    registra(QStringLiteral("mnuEditFileXML"), mnuEditFileXML_Click);
    registra(QStringLiteral("mnuEditFile"), mnuEditFile_Click);
    registra(QStringLiteral("mnuStrato"), mnuStrato_Click);
    for (const TipoArchivio& a : TipiArchivio())
        if (Cornice().Registrata(a.tag))
            registra(QString::fromLatin1(a.voce), [&tag = a.tag] { MostraORipristina(Cornice(), tag, false); });
}

} // namespace caldavia
