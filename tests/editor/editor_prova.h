#pragma once
// The project window's logic as a test starts it: a new program, the window
// loaded and refreshed from the new project, nothing modified.
#include "ambiente_prova.h"
#include "core/Progetto.h"
#include "editor/Controlli.h"
#include "editor/LogicaProgetto.h"
#include "editor/PorteEditor.h"

#include <gtest/gtest.h>
#include <memory>

namespace caldavia::prova {

class EditorProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        AmbienteNuovo();
        Dialoghi() = {};
        ServiziDelEditor() = {};
        Finestre().Beep = [this] { ++beep; };
        logica = std::make_unique<LogicaProgetto>();
        logica->Form_Load();
        logica->AggiornaProgetto();
        ProgettoCorrente().ProgettoModificato = false;
    }
    void TearDown() override { logica.reset(); }

    ControlliFinestra& C() { return logica->Controlli(); }
    Progetto& P() { return ProgettoCorrente(); }
    // The user types testo into Text1(i) and leaves the box.
    EsitoCommit Digita(int i, const QString& testo)
    {
        C().TestoUtente(NomeCtrl("Text1", i), testo);
        return logica->Text1_LostFocus(i);
    }

    std::unique_ptr<LogicaProgetto> logica;
    int beep = 0;
};

} // namespace caldavia::prova
