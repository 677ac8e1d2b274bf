// The building-structure archive window below its widgets, on every engine:
// a structure built from its layers and its totals, what a save, a move and a
// close store, the defaults of a new structure, the windows of a glazed
// structure with their dialogs, and the list's order.
#include "BancoArchivio.h"
#include "ambiente_prova.h"
#include "archives/ArchivioStrutture.h"
#include "archives/Retini.h"
#include "core/BarraStato.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "platform/ModelloDialogo.h"
#include "support/contesto_archivio.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

using R = RispostaMessaggio;

class StruttureProva : public FinestraArchivioProva {
public:
    std::unique_ptr<LogicaStrutture> Apri()
    {
        auto f = std::make_unique<LogicaStrutture>(db, ContestoArchivioDelProgramma(), ImageListRetini(),
                                                   AvvisiDegliArchivi(), CondizioniProfilo{});
        f->Form_Load();
        return f;
    }
    long long Struttura(const char* descrizione, Valori altri = {})
    {
        Valori v{{"tipologia", "Pareti"}, {"Descrizione", QString::fromUtf8(descrizione)}, {"tipos", "O"},
                 {"resistenza_termica_sup_interna", 0.13}, {"resistenza_termica_sup_esterna", 0.04}};
        for (auto& a : altri) {
            auto uguale = [&a](const auto& x) { return x.first == a.first; };
            if (auto p = std::find_if(v.begin(), v.end(), uguale); p != v.end())
                p->second = a.second;
            else
                v.push_back(a);
        }
        return Inserisci("StruttureEdilizie", v);
    }
    void Strato(long long struttura, int posizione, double spessore)
    {
        Inserisci("Strati", {{"ID_struttura_edilizia", struttura},
                             {"Posizione", posizione},
                             {"Spessore", spessore},
                             {"Descrizione", QStringLiteral("L%1").arg(posizione)},
                             {"conducibilità", 0.5},
                             {"densità", 1000.0}});
    }
    QVariant Colonna(const char* tabella, const char* chiave, long long id, const char* colonna)
    {
        return Valore(QStringLiteral("SELECT {%1} FROM {%2} WHERE {%3} = ?")
                          .arg(QString::fromUtf8(colonna), QString::fromLatin1(tabella), QString::fromLatin1(chiave)),
                      {id});
    }
    static void Digita(LogicaStrutture& f, int casella, const QString& testo)
    {
        f.Text1_GotFocus(casella);
        f.Scheda.Text1[size_t(casella)] = testo;
        int16_t tasto = '1';
        f.Text1_KeyPress(casella, tasto);
        f.Text1_LostFocus(casella);
    }
    static void DigitaStrato(LogicaStrati& s, int casella, const QString& testo)
    {
        s.Text3_GotFocus(casella);
        s.Scheda.Text1[size_t(casella)] = testo;
        int16_t tasto = '1';
        s.Text3_KeyPress(casella, tasto);
        s.Text3_LostFocus(casella);
    }
    static QStringList Totali(const LogicaStrutture& f)
    {
        return {f.Scheda.Text1[7], f.Scheda.Text1[4], f.Scheda.Text1[5], f.Scheda.Text1[6]};
    }
};

// A new structure of two layers typed on the layer card: its totals, the
// inner surface resistance left recomputing from the layers, and what the
// archive holds after a save and a reopening.
TEST_P(StruttureProva, StrutturaDaiSuoiStrati)
{
    auto f = Apri();
    f->Funzioni(QStringLiteral("new"));
    LogicaStrati& s = f->Strati();
    s.Funzioni2(QStringLiteral("new"));
    DigitaStrato(s, 0, QStringLiteral("0,25"));
    s.Option1 = 0;
    DigitaStrato(s, 3, QStringLiteral("0,5"));
    DigitaStrato(s, 4, QStringLiteral("1800"));
    s.Funzioni2(QStringLiteral("save"));
    s.Funzioni2(QStringLiteral("new"));
    DigitaStrato(s, 0, QStringLiteral("0,05"));
    s.Option1 = 1;
    DigitaStrato(s, 3, QStringLiteral("5"));
    // The list reads the row as soon as it is stored, before the recalculation.
    const int r = s.RecADOStrati().IndiceColonna(QStringLiteral("resistenza_termica"));
    QObject::connect(&s.RecADOStrati(), &QAbstractItemModel::dataChanged, &s.RecADOStrati(),
                     [&s, r] { s.RecADOStrati().index(1, r).data(); });
    s.Funzioni2(QStringLiteral("save"));
    EXPECT_EQ(Totali(*f), (QStringList{"0,870", "1,149", "0,300", "450,00"}));
    // The layer list shows the resistance each layer keeps, the last one
    // stored included.
    EXPECT_EQ(s.RecADOStrati().index(0, r).data().toString(), QStringLiteral("0,500"));
    EXPECT_EQ(s.RecADOStrati().index(1, r).data().toString(), QStringLiteral("0,200"));
    Digita(*f, 2, QStringLiteral("0,250"));
    EXPECT_EQ(f->Scheda.Text1[7], QStringLiteral("0,990"));
    EXPECT_EQ(f->Scheda.Text1[4], QStringLiteral("1,010"));
    f->Funzioni(QStringLiteral("save"));
    const long long id = f->RecordCorrente.ID_struttura_edilizia;
    EXPECT_NEAR(Colonna("StruttureEdilizie", "ID_struttura_edilizia", id, "trasmittanza").toDouble(), 1 / 0.99, 1e-5);
    EXPECT_TRUE(f->Form_QueryUnload());
    f->Form_Unload();

    f = Apri();
    EXPECT_EQ(Totali(*f), (QStringList{"0,990", "1,010", "0,300", "450,00"}));
    const int k = f->RecADO().IndiceColonna(QStringLiteral("trasmittanza"));
    EXPECT_EQ(f->RecADO().index(0, k).data().toString(), QStringLiteral("1,010"));
    EXPECT_FALSE(f->Picture1_3.isNull());
    EXPECT_FALSE(f->RecordCorrente.schema.isEmpty());
}

// A layer edit alone is offered for storing when the list moves and when the
// window closes; Yes stores the layer card.
TEST_P(StruttureProva, LoStratoModificatoSiMemorizzaAlMovimentoEAllaChiusura)
{
    const long long a = Struttura("A"), b = Struttura("B");
    Strato(a, 1, 0.2);
    Strato(b, 1, 0.3);
    auto f = Apri();
    DigitaStrato(f->Strati(), 0, QStringLiteral("0,4"));
    {
        CatturaMessaggi domande({R::Si});
        f->SceltaRiga(2);
        EXPECT_EQ(domande.messaggi.size(), 1u);
    }
    EXPECT_NEAR(Colonna("Strati", "ID_struttura_edilizia", a, "Spessore").toDouble(), 0.4, 1e-6);
    EXPECT_NEAR(Colonna("StruttureEdilizie", "ID_struttura_edilizia", a, "spessore_totale").toDouble(), 0.4, 1e-6);
    DigitaStrato(f->Strati(), 0, QStringLiteral("0,6"));
    {
        CatturaMessaggi domande({R::Si});
        EXPECT_TRUE(f->Form_QueryUnload());
        EXPECT_EQ(domande.messaggi.size(), 1u);
    }
    EXPECT_NEAR(Colonna("Strati", "ID_struttura_edilizia", b, "Spessore").toDouble(), 0.6, 1e-6);
}

// A structure edit is still offered after another layer is shown.
TEST_P(StruttureProva, DopoUnAltroStratoIlMovimentoChiedeAncora)
{
    const long long a = Struttura("A");
    Struttura("B");
    Strato(a, 1, 0.2);
    Strato(a, 2, 0.1);
    auto f = Apri();
    Digita(*f, 2, QStringLiteral("0,2"));
    f->Strati().RecADOStrati().Move(2);
    CatturaMessaggi domande({R::No});
    f->SceltaRiga(2);
    EXPECT_EQ(domande.messaggi.size(), 1u);
}

// "new" stores the defaults of a structure, and not the panels of the one
// shown before.
TEST_P(StruttureProva, NuovaStrutturaConIValoriIniziali)
{
    Struttura("Finestra", {{"tipos", "V"}, {"area_pannello1", 2.0}, {"trasm_pannello2", 1.5}});
    auto f = Apri();
    f->Funzioni(QStringLiteral("new"));
    const long long id = f->RecordCorrente.ID_struttura_edilizia;
    const auto c = [&](const char* colonna) { return Colonna("StruttureEdilizie", "ID_struttura_edilizia", id, colonna); };
    EXPECT_FLOAT_EQ(c("resistenza_termica_sup_interna").toFloat(), 0.13f);
    EXPECT_FLOAT_EQ(c("resistenza_termica_sup_esterna").toFloat(), 0.04f);
    EXPECT_NEAR(c("adduttanza_interna").toDouble(), 7.692308, 1e-5);
    EXPECT_FLOAT_EQ(c("adduttanza_esterna").toFloat(), 25.f);
    EXPECT_EQ(c("tipos").toString(), QStringLiteral("O"));
    EXPECT_EQ(c("Descrizione").toString(), QStringLiteral("-"));
    EXPECT_EQ(c("tipologia").toString(), QStringLiteral("-"));
    EXPECT_EQ(c("area_pannello1").toDouble(), 0);
    EXPECT_EQ(c("trasm_pannello2").toDouble(), 0);
    EXPECT_EQ(c("tipo_telaio1").toInt(), -1);
}

// The windows grid by arrangement: the columns filled and the resistance
// between the frames enabled.
TEST_P(StruttureProva, GrigliaDeiSerramentiPerNumero)
{
    struct Caso {
        int nserr;
        const char* colonna1;
        const char* colonna2;
        bool interspazio;
    };
    const Caso casi[] = {{0, "1,20", "", false}, {1, "1,20", "2,00", true}, {2, "", "", false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nserr);
        Struttura("Finestra", {{"tipos", "V"}, {"nserr", c.nserr}, {"area_vetro1", 1.2}, {"area_vetro2", 2.0}});
        auto f = Apri();
        f->SceltaRiga(f->RecADO().RecordCount());
        EXPECT_FALSE(f->Opaca());
        EXPECT_EQ(f->VSFlexGrid3[1][1], QString::fromUtf8(c.colonna1));
        EXPECT_EQ(f->VSFlexGrid3[1][2], QString::fromUtf8(c.colonna2));
        EXPECT_EQ(f->InterspazioAbilitato, c.interspazio);
        EXPECT_EQ(f->VSFlexGrid3[3][0], QStringLiteral("Area telaio [m²]"));
        Esegui(db, ConNomi(db, QStringLiteral("DELETE FROM {StruttureEdilizie}")));
    }
}

// The answers of the grid's dialogs: the absolute value within the row's
// range, the grid's current row afterwards, and the window's U recomputed.
TEST_P(StruttureProva, RigheDellaGrigliaDeiSerramenti)
{
    Struttura("Finestra", {{"tipos", "V"}, {"area_vetro1", 1.2}, {"trasmittanza_vetrata1", 1.1}});
    auto f = Apri();
    struct Caso {
        int riga;
        const char* risposta;
        float Serramento::*campo;
        float valore;
        int rigaDopo;
        const char* stato;
    };
    const Caso casi[] = {
        {1, "0", &Serramento::area_vetro, 0, 1, "Area del vetro troppo bassa"},
        {1, "-3", &Serramento::area_vetro, 3, 1, ""},
        {3, "0,5", &Serramento::area_telaio, 0.5f, 4, ""},
        {5, "0", &Serramento::perimetro_vetro, 0, 9, ""},
        {4, "1,8", &Serramento::trasm_telaio, 1.8f, 9, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga);
        sbStatusBar().ImpostaTesto(1, QString());
        f->ImpostaDatiInfisso(1);
        f->CommittaRigaSerramento(c.riga, 1, QString::fromUtf8(c.risposta));
        EXPECT_FLOAT_EQ(f->RecordCorrente.Serramenti[1].*c.campo, c.valore);
        EXPECT_EQ(f->VSFlexGrid3Riga, c.rigaDopo);
        EXPECT_EQ(sbStatusBar().Testo(1), QString::fromUtf8(c.stato));
    }
    EXPECT_TRUE(f->RecordCambiato);
    // Ag 3 with Ug 1.1, Af 0.5 with Uf 1.8: U = 4.2 / 3.5.
    EXPECT_EQ(f->Scheda.Text1[4], QStringLiteral("1,200"));
}

// A dialog cancelled changes nothing; the closure and cavity dialogs store
// their answer.
TEST_P(StruttureProva, DialoghiDeiSerramenti)
{
    Struttura("Finestra", {{"tipos", "V"}, {"nserr", 1}, {"area_vetro1", 1.2}, {"trasmittanza_vetrata1", 1.1}});
    auto f = Apri();
    {
        CatturaDialoghi annulla([](ModelloDialogo& d) { d.Clic(QStringLiteral("Command1(1)")); });
        f->VSFlexGrid3_Click(2, 1);
        f->VSFlexGrid3_Click(1, 2);
        EXPECT_EQ(annulla.Aperti().size(), 2);
    }
    EXPECT_FLOAT_EQ(f->RecordCorrente.Serramenti[1].trasmittanza_vetrata, 1.1f);
    EXPECT_FALSE(f->RecordCambiato);
    struct Caso {
        int permeabilita;
        const char* mostrato;
    };
    for (const Caso& c : {Caso{0, "0,300"}, Caso{3, "0,200"}}) {
        CatturaDialoghi chiusura([&](ModelloDialogo& d) {
            d.Scelta(QStringLiteral("Combo1"), 3);
            d.Scelta(QStringLiteral("Combo2"), c.permeabilita);
            d.Clic(QStringLiteral("Command1(0)"));
        });
        f->Command1_Click(5);
        EXPECT_EQ(f->TextF.Text1[1], QString::fromUtf8(c.mostrato));
    }
    CatturaDialoghi gas([](ModelloDialogo& d) {
        d[QStringLiteral("Label2")].testo = QStringLiteral("35");
        d[QStringLiteral("Command1(0)")].abilitato = true;
        d.Clic(QStringLiteral("Command1(0)"));
    });
    f->Command1_Click(4);
    EXPECT_FLOAT_EQ(f->RecordCorrente.resistenza_interspazio, 30.f);
    EXPECT_EQ(f->TextF.Text1[0], QStringLiteral("30,000"));
    EXPECT_TRUE(f->RecordCambiato);
}

// The description's header sorts descending on the description and the key,
// the family staying ascending.
// The picture menu acts on the picture clicked; the layer's hatch sample has
// one only for its own picture.
TEST_P(StruttureProva, IlMenuDelleFigureAgisceSullaFiguraCliccata)
{
    auto f = Apri();
    f->Strati().Combo1 = 0;
    EXPECT_FALSE(f->MenuImmagine(false));
    EXPECT_TRUE(f->MenuImmagine(true));
    EXPECT_TRUE(f->ImmagineStruttura);
    f->Strati().Combo1 = 1;
    EXPECT_TRUE(f->MenuImmagine(false));
    EXPECT_FALSE(f->ImmagineStruttura);
    f->Toolbar1_ButtonClick(QStringLiteral("first"));
    EXPECT_FALSE(f->ImmagineStruttura);
}

TEST_P(StruttureProva, OrdineDiscendenteDellaDescrizione)
{
    const long long a = Struttura("B", {{"tipologia", "Y"}});
    const long long b = Struttura("B", {{"tipologia", "X"}});
    const long long c = Struttura("A", {{"tipologia", "X"}});
    auto f = Apri();
    f->OrdinaColonna(f->RecADO().IndiceColonna(QStringLiteral("Descrizione")), true);
    const auto& o = f->RecADO().Ordine();
    ASSERT_EQ(o.size(), 3u);
    EXPECT_TRUE(o[0].discendente);
    EXPECT_FALSE(o[1].discendente);
    EXPECT_TRUE(o[2].discendente);
    QList<long long> chiavi;
    for (int i = 1; i <= f->RecADO().RecordCount(); ++i) {
        f->SceltaRiga(i);
        chiavi << f->RecADO().Chiave();
    }
    EXPECT_EQ(chiavi, (QList<long long>{b, a, c}));
}

CALDAVIA_SU_OGNI_MOTORE(StruttureProva);
} // namespace CALDAVIA_ID_SORGENTE

} // namespace caldavia::prova
