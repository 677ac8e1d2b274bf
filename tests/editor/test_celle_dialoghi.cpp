// The sheets' cells open the program's own dialogs when no test answers
// for them: each cell its dialog, and what the dialog confirms lands in the
// open project.
#include "editor_prova.h"

#include "core/ProgettoVuoti.h"
#include "platform/ModelloDialogo.h"

#include <functional>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

struct CasoCella {
    const char* nome;
    int scheda, riga, colonna;
    const char* dialogo;
    std::function<void(ModelloDialogo&)> copione;
    std::function<void(const Progetto&)> verifica;
};

std::function<void(ModelloDialogo&)> ScriviEOk(const char* casella, const char* testo)
{
    return [=](ModelloDialogo& d) {
        d.Digita(QString::fromLatin1(casella), QString::fromUtf8(testo));
        d.Clic(QStringLiteral("Command1(0)"));
    };
}

class CelleDialoghi : public EditorProva {
protected:
    void Clicca(int indice, int riga, int colonna)
    {
        CelleGriglia& g = *logica->Griglia(NomeCtrl("VSGrid1", indice));
        g.setRow(riga);
        g.setCol(colonna);
        EventoMouseGriglia e;
        e.pulsante = 1;
        e.x = 2010 + 100;
        e.y = 500;
        e.riga = riga;
        e.colonna = colonna;
        logica->ZoneLocali().VSGrid1_Click(indice, e);
    }
};

TEST_F(CelleDialoghi, OgniCellaApreIlSuoDialogoEIlSuoOkArrivaNelProgetto)
{
    const CasoCella casi[] = {
        {"temperatura", 0, 11, 1, "inboxtcodici", ScriviEOk("Text1", "18"),
         [](const Progetto& p) { EXPECT_FLOAT_EQ(p.Locali[1].temperatura_interna, 18); }},
        {"descrizione", 0, 12, 1, "inboxtext", ScriviEOk("Text1", "Soggiorno"),
         [](const Progetto& p) { EXPECT_EQ(p.Locali[1].descrizione, QStringLiteral("Soggiorno")); }},
        {"volume", 0, 13, 1, "inboxs", ScriviEOk("Text1", "55,5"),
         [](const Progetto& p) { EXPECT_FLOAT_EQ(p.Locali[1].volume, 55.5f); }},
        {"radiatore", 0, 18, 1, "radiatore", ScriviEOk("Text1(4)", "150"),
         [](const Progetto& p) { EXPECT_FLOAT_EQ(p.Locali[1].potenza_elemento, 150); }},
        {"fattore dato", 4, 2, 1, "frmFattoreBu",
         [](ModelloDialogo& d) {
             d.Clic(QStringLiteral("Option1(1)"));
             d.Digita(QStringLiteral("Text1"), QStringLiteral("0,6"));
             d.Clic(QStringLiteral("Command1(0)"));
         },
         [](const Progetto& p) {
             EXPECT_TRUE(InUso(p.Locali_nr[1].in_uso));
             EXPECT_EQ(p.Locali_nr[1].tipo_calcolo, 1);
             EXPECT_FLOAT_EQ(p.Locali_nr[1].bu, 0.6f);
         }},
        {"fattore calcolato", 4, 2, 1, "frmFattoreBu",
         [](ModelloDialogo& d) {
             d.Clic(QStringLiteral("Option1(0)"));
             d.Digita(QStringLiteral("Text2"), QStringLiteral("7"));
             d.Clic(QStringLiteral("Command1(0)"));
         },
         [](const Progetto& p) {
             EXPECT_EQ(p.Locali_nr[1].tipo_calcolo, 0);
             EXPECT_FLOAT_EQ(p.Locali_nr[1].temperatura_interna, 7);
         }},
    };
    for (const CasoCella& c : casi) {
        SCOPED_TRACE(c.nome);
        AmbienteNuovo();
        P().Locali[1] = LocaleVuoto();
        P().Locali[1].in_uso = QStringLiteral("S");
        logica->AggiornaProgetto();
        P().ProgettoModificato = false;
        CatturaDialoghi cattura(c.copione);
        Clicca(c.scheda, c.riga, c.colonna);
        EXPECT_EQ(cattura.Aperti(), QStringList{QString::fromLatin1(c.dialogo)});
        c.verifica(P());
        EXPECT_TRUE(P().ProgettoModificato);
    }
}

TEST_F(CelleDialoghi, AnnullaNonCambiaNulla)
{
    P().Locali[1] = LocaleVuoto();
    P().Locali[1].in_uso = QStringLiteral("S");
    logica->AggiornaProgetto();
    P().ProgettoModificato = false;
    const Locale prima = P().Locali[1];
    CatturaDialoghi cattura([](ModelloDialogo& d) {
        d.Digita(QStringLiteral("Text1"), QStringLiteral("99"));
        d.Clic(QStringLiteral("Command1(1)"));
    });
    for (int riga : {11, 12, 13, 14, 16, 17, 19})
        Clicca(0, riga, 1);
    EXPECT_EQ(cattura.Aperti().size(), 7);
    EXPECT_FLOAT_EQ(P().Locali[1].temperatura_interna, prima.temperatura_interna);
    EXPECT_EQ(P().Locali[1].descrizione, prima.descrizione);
    EXPECT_FLOAT_EQ(P().Locali[1].volume, prima.volume);
    EXPECT_EQ(P().Locali[1].zona, prima.zona);
    EXPECT_FALSE(P().ProgettoModificato);
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
