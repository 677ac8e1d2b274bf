// The toolbar's Save: the project editor comes to the front, a project never
// saved goes through Save As, a named one is written at once, and the file
// reopens unmodified.
#include "ambiente_prova.h"
#include "app/ComandiPrincipali.h"
#include "app/Servizi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/ProgettoVuoti.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "support/doppi_finestre.h"
#include "support/contesto_progetto.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

TEST(SalvaToolbar, PortaAvantiLEditorEIlProgettoRiapertoNonEModificato)
{
    AmbienteNuovo();
    GuardiaValore<ServiziFinestre> finestre{Finestre()};
    std::vector<RichiestaDialogoFile> richieste;
    SceltaDialogoFile risposta;
    Finestre().DialogoFile = [&](const RichiestaDialogoFile& r) -> std::optional<SceltaDialogoFile> {
        richieste.push_back(r);
        if (risposta.percorso.isEmpty())
            return std::nullopt;
        return risposta;
    };
    CorniceDoppia cornice;
    FinestraDoppia materiali(Tag::Materiali);
    cornice.attiva = &materiali;
    RegistraServizi();
    RegistraComandiPrincipali(Comandi(), MenuPianoDelProgramma());
    EXPECT_TRUE(ComandoDisponibile(Comandi(), QStringLiteral("Save")));
    EditorDoppio editor;
    cornice.editor = &editor;

    // Never saved: the editor first, then Save As (its dialog).
    Comandi().Esegui(QStringLiteral("Save"));
    EXPECT_EQ(editor.chiamate, QStringList{"PortaInPrimoPiano"});
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].titolo, QStringLiteral("Salva progetto"));

    QTemporaryDir dir;
    risposta.percorso = dir.filePath("villa.fvn");
    Comandi().Esegui(QStringLiteral("Save"));
    ASSERT_TRUE(QFileInfo::exists(risposta.percorso));
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);

    // A named project saves at once, without a dialog.
    ProgettoCorrente().DatiGenerali.progetto = QStringLiteral("Villa al lago");
    SegnaProgettoModificato(DocumentoCorrente());
    const size_t dialoghi = richieste.size();
    Comandi().Esegui(QStringLiteral("Save"));
    EXPECT_EQ(richieste.size(), dialoghi);
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);

    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), risposta.percorso, prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
    EXPECT_EQ(ProgettoCorrente().DatiGenerali.progetto, QStringLiteral("Villa al lago"));
}
