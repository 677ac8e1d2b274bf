#pragma once
// The project window's logic as a test starts it: a new program, the window
// loaded and refreshed from a new project in a document of the test's own,
// nothing modified. A test that saves and opens the project through the
// project-file commands works on the program's document instead
// (EditorProvaSuFile).
#include "ambiente_prova.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/ProgettoJson.h"
#include "core/ProgettoVuoti.h"
#include "editor/Controlli.h"
#include "editor/LogicaProgetto.h"
#include "editor/LogicaZoneLocali.h"
#include "editor/PorteEditor.h"
#include "platform/CelleGriglia.h"
#include "platform/GuardiaValore.h"
#include "support/porte_editor.h"

#include <QJsonDocument>
#include <gtest/gtest.h>
#include <memory>

namespace caldavia::prova {

// The open project's whole model as compact JSON, to tell whether anything in it changed.
inline QByteArray Modello() { return QJsonDocument(ModelloInJson(ProgettoCorrente())).toJson(QJsonDocument::Compact); }

struct DatiStrato {
    float spessore, conducibilita, conduttanza, densita;
};

// Type 1 opaque, with the layers given (positions 1 .. n).
inline void TipoOpaco(Progetto& p, std::initializer_list<DatiStrato> strati)
{
    StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[1];
    t.in_uso = QStringLiteral("S");
    t.tipos = QStringLiteral("O");
    t.descrizione = QStringLiteral("Muro esterno");
    t.resistenza_termica_sup_interna = 0.13f;
    t.resistenza_termica_sup_esterna = 0.04f;
    int16_t k = 0;
    for (const DatiStrato& d : strati) {
        Strato& s = t.Strati[size_t(++k)];
        s.spessore = d.spessore;
        s.posizione = k;
        s.DatiMateriale.in_uso = QStringLiteral("S");
        s.DatiMateriale.descrizione = QStringLiteral("Materiale %1").arg(k);
        s.DatiMateriale.conducibilita = d.conducibilita;
        s.DatiMateriale.conduttanza = d.conduttanza;
        s.DatiMateriale.densita = d.densita;
    }
}

class EditorProva : public ::testing::Test, public PorteEditorProva {
protected:
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    void SetUp() override
    {
        AmbienteNuovo();
        Finestre().Beep = [this] { ++beep; };
        logica = NuovaLogica(Doc(), *this);
        logica->Form_Load();
        logica->AggiornaProgetto();
        P().ProgettoModificato = false;
    }
    void TearDown() override { logica.reset(); }

    ControlliFinestra& C() { return logica->Controlli(); }
    DocumentoProgetto& Doc() { return *documento_; }
    Progetto& P() { return Doc().Aperto(); }
    // The user types testo into Text1(i) and leaves the box.
    EsitoCommit Digita(int i, const QString& testo)
    {
        C().TestoUtente(NomeCtrl("Text1", i), testo);
        return logica->Text1_LostFocus(i);
    }
    // The user clicks the reduction factor of column colonna in the unheated
    // rooms sheet, which asks the factor's dialog (dialoghi_.frmFattoreBu).
    void CliccaFattoreBu(int colonna)
    {
        CelleGriglia& g = *logica->Griglia(QStringLiteral("VSGrid1(4)"));
        g.setRow(2);
        g.setCol(colonna);
        EventoMouseGriglia e;
        e.pulsante = 1;
        e.x = 2500;
        e.y = 500;
        e.riga = 2;
        e.colonna = colonna;
        logica->ZoneLocali().VSGrid1_Click(4, e);
    }

    DocumentoProgetto proprio_;
    DocumentoProgetto* documento_ = &proprio_;
    std::unique_ptr<LogicaProgetto> logica;
    int beep = 0;
};

// A fixture F on the program's document, for a test that saves or opens the
// project through the project-file commands.
template <class F> class SuFile : public F {
protected:
    SuFile() { this->documento_ = &DocumentoCorrente(); }
};
using EditorProvaSuFile = SuFile<EditorProva>;

} // namespace caldavia::prova
