#pragma once
// The project window's logic over a new, empty archive: a new program, the
// archive opened as ConnessioneArchivio, the window loaded and refreshed from
// a new project in a document of the test's own (the program's document for
// a test that saves and opens it through the project-file commands),
// nothing modified. The search box answers what digitato holds (nothing
// while its text is empty).
#include "archives/BancoArchivio.h"
#include "editor/ArchivioEditor.h"
#include "editor_prova.h"
#include "platform/GuardiaValore.h"

namespace caldavia::prova {

class LogicaSuArchivio : public ArchivioProva, public PorteEditorProva {
public:
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    void SetUp() override
    {
        AmbienteNuovo();
        ArchivioProva::SetUp();
        porteArchivio_.ChiediRicerca = [this](const RichiestaRicercaArchivio&) -> std::optional<RicercaDigitata> {
            if (digitato.testo.isEmpty())
                return std::nullopt;
            return digitato;
        };
        logica = NuovaLogica(Doc(), *this);
        logica->Form_Load();
        logica->AggiornaProgetto();
        P().ProgettoModificato = false;
    }
    void TearDown() override
    {
        logica.reset();
        ArchivioProva::TearDown();
    }
    DocumentoProgetto& Doc() { return *documento_; }
    Progetto& P() { return Doc().Aperto(); }
    ControlliFinestra& C() { return logica->Controlli(); }

    DocumentoProgetto proprio_;
    DocumentoProgetto* documento_ = &proprio_;
    RicercaDigitata digitato;
    std::unique_ptr<LogicaProgetto> logica;
};

} // namespace caldavia::prova
