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
#include "platform/MessageBox.h"

#include <QSqlDatabase>
#include <array>

namespace caldavia {

namespace {

struct CoppiaChiave {
    const char* voce;
    const char* chiave;
};

constexpr std::array<CoppiaChiave, 13> VociRecord{{
    {"mnuEditFileFirst", "first"}, {"mnuEditFilePrev", "prev"},   {"mnuEditFileNext", "next"},
    {"mnuEditFileLast", "last"},   {"mnuEditFileNew", "new"},     {"mnuEditFileDelete", "delete"},
    {"mnuEditFileFind", "find"},   {"mnuEditFileFilter", "filter"}, {"mnuEditFileMem", "save"},
    {"mnuEditFileCan", "cancel"},  {"mnuEditFileCut", "cut"},     {"mnuEditFileCopy", "copy"},
    {"mnuEditFilePaste", "paste"},
}};

constexpr std::array<CoppiaChiave, 12> VociStrato{{
    {"mnuStratoFirst", "first"}, {"mnuStratoPrev", "prev"},     {"mnuStratoNext", "next"},
    {"mnuStratoLast", "last"},   {"mnuStratoNew", "new"},       {"mnuStratoDelete", "delete"},
    {"mnuStratoDeleteAll", "deleteall"}, {"mnuStratoFind", "muro"}, {"mnuStratoMem", "save"},
    {"mnuStratoCan", "cancel"},  {"mnuStratoUp", "up"},         {"mnuStratoDown", "down"},
}};

struct Archivio {
    const QString& tag;
    const char* voce;     // the "&Archivi" entry
    const char* pulsante; // the toolbar button
    const char* tabella;
    const char* parola;   // the archive's words in the messages
    const char* legacy;   // the legacy exchange filter, "" for none
};

const std::array<Archivio, 5>& Archivi()
{
    static const std::array<Archivio, 5> archivi{{
        {Tag::Materiali, "mnuArchiviMateriali", "Materiali", "Materiali", "materiali",
         "Archivio materiali Quirela Professional ver. 2/3 (*.qzm)"},
        {Tag::DatiClimatici, "mnuArchiviDatiClimatici", "Dati", "DatiClimatici", "dati climatici",
         "Archivio dati climatici Quirela Professional ver. 2/3 (*.qzd)"},
        {Tag::Edilizie, "mnuArchiviStrutture", "Strutture", "StruttureEdilizie", "strutture edilizie",
         "Archivio strutture edilizie Quirela Professional ver. 2/3 (*.qzp)"},
        {Tag::PontiTermici, "mnuArchiviPonti", "Ponti", "PontiTermici", "ponti termici",
         "Archivio ponti termici Quirela Professional ver. 2/3 (*.qzb)"},
        {Tag::Generatori, "mnuArchiviGeneratori", "Generatori", "Generatori", "generatori di calore", ""},
    }};
    return archivi;
}

const Archivio* ArchivioDelTag(const QString& tag)
{
    for (const Archivio& a : Archivi())
        if (a.tag == tag)
            return &a;
    return nullptr;
}

template <size_t N> QString cercaChiave(const std::array<CoppiaChiave, N>& tabella, const QString& voce)
{
    for (const CoppiaChiave& c : tabella)
        if (voce == QLatin1String(c.voce))
            return QString::fromLatin1(c.chiave);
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
    for (const Archivio& a : Archivi())
        if (nome == QLatin1String(a.voce) || nome == QLatin1String(a.pulsante))
            return a.tag;
    return {};
}

QString DomandaCancellaArchivio(const QString& tag)
{
    const Archivio* a = ArchivioDelTag(tag);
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
    const Archivio* a = ArchivioDelTag(f->Tag());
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
    if (const Archivio* a = ArchivioDelTag(f->Tag())) {
        if (*a->legacy)
            r.filtri << QString::fromLatin1(a->legacy);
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

bool EseguiComandoArchivio(const QString& nome)
{
    if (const QString chiave = ChiaveRecordArchivio(nome); !chiave.isEmpty()) {
        if (FinestraFiglia* f = Cornice().FinestraAttiva())
            f->Funzioni(chiave);
        return true;
    }
    if (const QString chiave = ChiaveStrato(nome); !chiave.isEmpty()) {
        if (FinestraFiglia* f = Cornice().FinestraAttiva())
            f->Funzioni2(chiave);
        return true;
    }
    if (const QString tag = TagArchivioDaAprire(nome); !tag.isEmpty()) {
        MostraORipristina(Cornice(), tag, false);
        return true;
    }
    FinestraFiglia* f = Cornice().FinestraAttiva();
    if (nome == QLatin1String("mnuStratoPaste")) {
        if (f)
            f->IncollaMateriale();
    } else if (nome == QLatin1String("mnuStratoUpdateDB")) {
        if (f)
            f->InserisciMaterialeArchivio();
    } else if (nome == QLatin1String("mnuEditFileRefresh"))
        mnuEditFileRefresh_Click();
    else if (nome == QLatin1String("mnuEditFileDeleteAll"))
        mnuEditFileDeleteAll_Click();
    else if (nome == QLatin1String("mnuEditFileImportXML"))
        mnuEditFileImportXML_Click();
    else if (nome == QLatin1String("mnuEditFileXML"))
        mnuEditFileXML_Click();
    else if (nome == QLatin1String("mnuEditFile"))
        mnuEditFile_Click();
    else if (nome == QLatin1String("mnuStrato"))
        mnuStrato_Click();
    else
        return false;
    return true;
}

void RegistraComandiArchivio()
{
    for (const CoppiaChiave& c : VociRecord)
        ImpostaComandoDisponibile(Comandi(), QString::fromLatin1(c.voce), true);
    for (const CoppiaChiave& c : VociStrato)
        ImpostaComandoDisponibile(Comandi(), QString::fromLatin1(c.voce), true);
    for (const char* nome : {"mnuStratoPaste", "mnuStratoUpdateDB", "mnuEditFileRefresh", "mnuEditFileDeleteAll",
                             "mnuEditFileImportXML", "mnuEditFileXML"})
        ImpostaComandoDisponibile(Comandi(), QString::fromLatin1(nome), true);
    for (const Archivio& a : Archivi())
        ImpostaComandoDisponibile(Comandi(), QString::fromLatin1(a.voce), Cornice().Registrata(a.tag));
}

} // namespace caldavia
