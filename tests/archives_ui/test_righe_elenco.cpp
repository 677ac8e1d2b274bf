// The rows of an archive window after delete, cut, paste, new, save and
// cancel, driven as a user does (toolbar buttons, clicks on the list, header
// clicks, typing into the sheet) on the materials' and the climate window,
// on every engine. After every command the list, the counter, the sheet and
// the record shown agree with each other and with the table read back; at
// the end of each sequence the table holds what the commands stored.
#include "ambiente_prova.h"
#include "archives/BancoArchivio.h"
#include "archives/Dialetto.h"
#include "archives/ui/daticli.h"
#include "archives/ui/materiali_new.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "platform/ui/SchedeC1.h"
#include "support/contesto_finestre_archivio.h"
#include "support/digita_casella.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

// One archive window as the sequences drive it: its table, the column that
// names a row, a number the sheet edits, and a column the sheet does not
// show that every write must keep.
struct FinestraElenco {
    virtual ~FinestraElenco() = default;
    virtual FinestraArchivioWidget& W() = 0;
    virtual int32_t ChiaveRecord() = 0;  // the key of the record shown
    virtual QString NomeScheda() = 0;    // the sheet's name box
    virtual QString ValoreScheda() = 0;  // the sheet's number box
    virtual void DigitaValore(const QString& testo) = 0;
};

struct TipoFinestra {
    QString tabella, chiave, nome, valore, ulteriore;
    double valoreUlteriore = 0;
    Valori fisse; // the further columns of every row inserted
    std::function<std::unique_ptr<FinestraElenco>(QSqlDatabase)> apri;
};

struct Materiali : FinestraElenco {
    explicit Materiali(QSqlDatabase db) : w(db, ContestoFinestraDelProgramma()) {}
    FinestraArchivioWidget& W() override { return w; }
    int32_t ChiaveRecord() override { return w.Logica().RecordCorrente.ID_materiale; }
    QString NomeScheda() override { return w.Descrizione->toPlainText(); }
    QString ValoreScheda() override { return w.Text1[2]->text(); }
    void DigitaValore(const QString& testo) override { Digita(w.Text1[2], testo); }
    materiali_new w;
};

struct Climatici : FinestraElenco {
    explicit Climatici(QSqlDatabase db) : w(db, ContestoFinestraDelProgramma(), Impostazioni()) {}
    FinestraArchivioWidget& W() override { return w; }
    int32_t ChiaveRecord() override { return w.Logica().RecordCorrente.ID; }
    QString NomeScheda() override { return w.Text1(1)->text(); }
    QString ValoreScheda() override { return w.Text1(2)->text(); }
    void DigitaValore(const QString& testo) override { Digita(w.Text1(2), testo); }
    daticli w;
};

TipoFinestra FinestraMateriali()
{
    return {QStringLiteral("Materiali"), QStringLiteral("ID_materiale"), QStringLiteral("Descrizione"),
            QStringLiteral("densità"), QStringLiteral("conducibilità"), 0.5,
            {{QStringLiteral("tipologia"), QStringLiteral("Prova")}, {QStringLiteral("conducibilità"), 0.5}},
            [](QSqlDatabase db) { return std::make_unique<Materiali>(db); }};
}

TipoFinestra FinestraClimatici()
{
    return {QStringLiteral("DatiClimatici"), QStringLiteral("ID"), QStringLiteral("Comune"),
            QStringLiteral("Altitudine"), QStringLiteral("Te_gen"), 3.5,
            {{QStringLiteral("Te_gen"), 3.5}, {QStringLiteral("Provincia"), QStringLiteral("TO")}},
            [](QSqlDatabase db) { return std::make_unique<Climatici>(db); }};
}

// A command and what the window shows after it: the list's names in order
// and the name of the current row.
struct Passo {
    QString comando;
    QString elenco;
    QString corrente;
};

struct Sequenza {
    const char* nome;
    std::vector<Passo> passi;
    QString archivio; // the table at the end: "name value" by name
};

// The five rows every sequence starts from, each with its value.
const std::vector<std::pair<QString, int>> RigheIniziali = {
    {"Asti", 100}, {"Bari", 200}, {"Como", 300}, {"Lodi", 400}, {"Pisa", 500}};

// Commands: a toolbar key ("delete", "cut", "paste", "new", "save",
// "cancel"), "riga N" (a click on the list's row N), "ordina" (a click on the
// header of the name column), "valore V" (V typed into the sheet's number
// box), "aggiorna" (the main window's refresh: requery and layout),
// "altrove N" (row N deleted by another copy of the program). Every question
// is answered Yes.
const std::vector<Sequenza>& Sequenze()
{
    static const std::vector<Sequenza> s = {
        {"l'ultima riga cancellata rende corrente la precedente",
         {{"riga 5", "Asti Bari Como Lodi Pisa", "Pisa"},
          {"delete", "Asti Bari Como Lodi", "Lodi"},
          {"delete", "Asti Bari Como", "Como"},
          {"riga 1", "Asti Bari Como", "Asti"}},
         "Asti 100|Bari 200|Como 300"},
        {"una riga di mezzo cancellata rende corrente la precedente",
         {{"riga 3", "Asti Bari Como Lodi Pisa", "Como"}, {"delete", "Asti Bari Lodi Pisa", "Bari"}},
         "Asti 100|Bari 200|Lodi 400|Pisa 500"},
        {"la prima riga cancellata rende corrente la nuova prima",
         {{"riga 1", "Asti Bari Como Lodi Pisa", "Asti"}, {"delete", "Bari Como Lodi Pisa", "Bari"}},
         "Bari 200|Como 300|Lodi 400|Pisa 500"},
        {"l'ultima riga tagliata e incollata torna in fondo",
         {{"riga 5", "Asti Bari Como Lodi Pisa", "Pisa"},
          {"cut", "Asti Bari Como Lodi", "Lodi"},
          {"paste", "Asti Bari Como Lodi Pisa", "Pisa"},
          {"aggiorna", "Asti Bari Como Lodi Pisa", "Pisa"}},
         "Asti 100|Bari 200|Como 300|Lodi 400|Pisa 500"},
        {"una riga di mezzo tagliata rende corrente la precedente e incollata va in fondo",
         {{"riga 2", "Asti Bari Como Lodi Pisa", "Bari"},
          {"cut", "Asti Como Lodi Pisa", "Asti"},
          {"paste", "Asti Como Lodi Pisa Bari", "Bari"},
          {"aggiorna", "Asti Bari Como Lodi Pisa", "Bari"}},
         "Asti 100|Bari 200|Como 300|Lodi 400|Pisa 500"},
        {"nell'elenco ordinato dall'intestazione tagli e incolli non doppiano ne' nascondono righe",
         {{"ordina", "Asti Bari Como Lodi Pisa", "Asti"},
          {"ordina", "Pisa Lodi Como Bari Asti", "Pisa"},
          {"riga 5", "Pisa Lodi Como Bari Asti", "Asti"},
          {"cut", "Pisa Lodi Como Bari", "Bari"},
          {"paste", "Pisa Lodi Como Bari Asti", "Asti"},
          {"riga 4", "Pisa Lodi Como Bari Asti", "Bari"},
          {"cut", "Pisa Lodi Como Asti", "Como"},
          {"paste", "Pisa Lodi Como Asti Bari", "Bari"},
          {"delete", "Pisa Lodi Como Asti", "Asti"},
          {"ordina", "Asti Como Lodi Pisa", "Asti"}},
         "Asti 100|Como 300|Lodi 400|Pisa 500"},
        {"dopo la cancellazione dell'ultima la domanda di salvataggio scrive solo la riga modificata",
         {{"riga 5", "Asti Bari Como Lodi Pisa", "Pisa"},
          {"delete", "Asti Bari Como Lodi", "Lodi"},
          {"riga 4", "Asti Bari Como Lodi", "Lodi"},
          {"valore 999", "Asti Bari Como Lodi", "Lodi"},
          {"riga 1", "Asti Bari Como Lodi", "Asti"},
          {"aggiorna", "Asti Bari Como Lodi", "Asti"},
          {"riga 3", "Asti Bari Como Lodi", "Como"}},
         "Asti 100|Bari 200|Como 300|Lodi 999"},
        {"una modifica lasciata per un'altra riga si salva nella sua riga",
         {{"riga 2", "Asti Bari Como Lodi Pisa", "Bari"},
          {"valore 250", "Asti Bari Como Lodi Pisa", "Bari"},
          {"riga 4", "Asti Bari Como Lodi Pisa", "Lodi"},
          {"valore 450", "Asti Bari Como Lodi Pisa", "Lodi"},
          {"prev", "Asti Bari Como Lodi Pisa", "Como"}},
         "Asti 100|Bari 250|Como 300|Lodi 450|Pisa 500"},
        {"dopo nuovo e memorizza annulla mostra cio' che e' stato memorizzato",
         {{"riga 1", "Asti Bari Como Lodi Pisa", "Asti"},
          {"new", "Asti Bari Como Lodi Pisa -", "-"},
          {"valore 777", "Asti Bari Como Lodi Pisa -", "-"},
          {"save", "Asti Bari Como Lodi Pisa -", "-"},
          {"cancel", "Asti Bari Como Lodi Pisa -", "-"},
          {"save", "Asti Bari Como Lodi Pisa -", "-"},
          {"riga 2", "Asti Bari Como Lodi Pisa -", "Bari"},
          {"valore 222", "Asti Bari Como Lodi Pisa -", "Bari"},
          {"save", "Asti Bari Como Lodi Pisa -", "Bari"},
          {"cancel", "Asti Bari Como Lodi Pisa -", "Bari"}},
         "- 777|Asti 100|Bari 222|Como 300|Lodi 400|Pisa 500"},
        {"una riga modificata e cancellata non lascia la modifica alla precedente",
         {{"riga 3", "Asti Bari Como Lodi Pisa", "Como"},
          {"valore 333", "Asti Bari Como Lodi Pisa", "Como"},
          {"delete", "Asti Bari Lodi Pisa", "Bari"},
          {"next", "Asti Bari Lodi Pisa", "Lodi"}},
         "Asti 100|Bari 200|Lodi 400|Pisa 500"},
        {"una riga cancellata da un'altra copia del programma non riceve le modifiche in un'altra riga",
         {{"riga 5", "Asti Bari Como Lodi Pisa", "Pisa"},
          {"valore 555", "Asti Bari Como Lodi Pisa", "Pisa"},
          {"altrove Pisa", "Asti Bari Como Lodi Pisa", "Pisa"},
          {"aggiorna", "Asti Bari Como Lodi", "Asti"},
          {"riga 3", "Asti Bari Como Lodi", "Como"}},
         "Asti 100|Bari 200|Como 300|Lodi 400"},
    };
    return s;
}

class RigheDellElenco : public FinestraArchivioProva {
protected:
    void Prepara(const TipoFinestra& t)
    {
        ASSERT_TRUE(Esegui(db, QStringLiteral("DELETE FROM %1").arg(Nome(db, t.tabella))));
        for (const auto& [nome, valore] : RigheIniziali) {
            Valori v = t.fisse;
            v.emplace_back(t.nome, nome);
            v.emplace_back(t.valore, double(valore));
            Inserisci(t.tabella, v);
        }
    }

    // The name column of the list, row by row.
    static QStringList NomiElenco(FinestraArchivioWidget& w, const TipoFinestra& t)
    {
        const int c = w.LogicaFrame().RecADO().IndiceColonna(t.nome);
        QStringList nomi;
        QAbstractItemModel* m = w.VSFlexGrid1()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            nomi << m->index(r, c).data().toString();
        return nomi;
    }

    // The visible rows of the table by key: name, value and the further
    // column.
    struct Riga {
        QString nome;
        double valore = 0;
        double ulteriore = 0;
    };
    std::map<long long, Riga> Archivio(const TipoFinestra& t)
    {
        std::map<long long, Riga> righe;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = 0")
                               .arg(Nome(db, t.chiave), Nome(db, t.nome), Nome(db, t.valore), Nome(db, t.ulteriore),
                                    Nome(db, t.tabella), Nome(db, QStringLiteral("nascondi")))))
            << q.lastError().text().toStdString();
        while (q.next())
            righe[q.value(0).toLongLong()] = {q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble()};
        return righe;
    }

    static double Numero(QString testo)
    {
        testo.remove(QLatin1Char('.'));
        testo.replace(QLatin1Char(','), QLatin1Char('.'));
        return testo.toDouble();
    }

    void EseguiComando(FinestraElenco& f, const TipoFinestra& t, const QString& comando)
    {
        FinestraArchivioWidget& w = f.W();
        QTableView* elenco = w.VSFlexGrid1();
        if (comando.startsWith(QLatin1String("altrove "))) {
            const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Nome(db, t.tabella), Nome(db, t.nome));
            ASSERT_TRUE(Esegui(db, sql, {comando.mid(8)}));
        } else if (comando.startsWith(QLatin1String("riga "))) {
            w.C1Tab1()->setCurrTab(0);
            emit w.C1Tab1()->cliccata(0);
            const int riga = comando.mid(5).toInt() - 1;
            const QModelIndex i = elenco->model()->index(riga, w.LogicaFrame().RecADO().IndiceColonna(t.nome));
            ASSERT_TRUE(i.isValid()) << comando.toStdString();
            elenco->scrollTo(i);
            QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, elenco->visualRect(i).center());
        } else if (comando == QLatin1String("ordina")) {
            emit elenco->horizontalHeader()->sectionClicked(w.LogicaFrame().RecADO().IndiceColonna(t.nome));
        } else if (comando.startsWith(QLatin1String("valore "))) {
            w.C1Tab1()->setCurrTab(1);
            emit w.C1Tab1()->cliccata(1);
            f.DigitaValore(comando.mid(7));
        } else if (comando == QLatin1String("aggiorna")) {
            w.RequeryRecADO();
            w.FormattaGriglia();
        } else {
            QAction* a = w.Pulsante(comando);
            ASSERT_NE(a, nullptr) << comando.toStdString();
            a->trigger();
        }
    }

    // What the window shows agrees with itself and with the table; false
    // when the sequence cannot go on.
    bool Controlla(FinestraElenco& f, const TipoFinestra& t, const Passo& p)
    {
        FinestraArchivioWidget& w = f.W();
        const RecordSetArchivio& rs = w.LogicaFrame().RecADO();
        const QStringList nomi = NomiElenco(w, t);
        EXPECT_EQ(nomi.join(QLatin1Char(' ')).toStdString(), p.elenco.toStdString());
        const int riga = w.VSFlexGrid1()->currentIndex().row();
        EXPECT_GE(riga, 0);
        EXPECT_LT(riga, nomi.size());
        if (riga < 0 || riga >= nomi.size())
            return false;
        EXPECT_EQ(nomi[riga].toStdString(), p.corrente.toStdString());
        EXPECT_EQ(rs.AbsolutePosition(), riga + 1);
        EXPECT_EQ(w.Text2()->text().toStdString(),
                  QStringLiteral("Record %1 di %2").arg(riga + 1).arg(nomi.size()).toStdString());
        EXPECT_EQ(f.NomeScheda().toStdString(), p.corrente.toStdString());
        const std::map<long long, Riga> archivio = Archivio(t);
        // The record shown is the current row's.
        EXPECT_EQ(f.ChiaveRecord(), rs.Chiave());
        const auto mostrata = archivio.find(f.ChiaveRecord());
        if (mostrata == archivio.end()) {
            ADD_FAILURE() << "the record shown is not in the table";
            return false;
        }
        EXPECT_EQ(mostrata->second.nome.toStdString(), p.corrente.toStdString());
        if (!w.RecordModificato()) {
            EXPECT_DOUBLE_EQ(Numero(f.ValoreScheda()), mostrata->second.valore) << f.ValoreScheda().toStdString();
        }
        // The list holds the table's rows, each once.
        QStringList nelArchivio;
        for (const auto& [chiave, r] : archivio) {
            nelArchivio << r.nome;
            if (r.nome != QLatin1String("-")) { // a new row has the defaults
                EXPECT_DOUBLE_EQ(r.ulteriore, t.valoreUlteriore) << r.nome.toStdString();
            }
        }
        QStringList inElenco = nomi;
        nelArchivio.sort();
        inElenco.sort();
        EXPECT_EQ(inElenco.join(QLatin1Char(' ')).toStdString(), nelArchivio.join(QLatin1Char(' ')).toStdString());
        return true;
    }

    void EseguiSequenze(const TipoFinestra& t)
    {
        for (const Sequenza& s : Sequenze()) {
            SCOPED_TRACE(s.nome);
            Prepara(t);
            std::unique_ptr<FinestraElenco> f = t.apri(db);
            f->W().resize(900, 700);
            f->W().show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&f->W()));
            for (const Passo& p : s.passi) {
                SCOPED_TRACE(p.comando.toStdString());
                CatturaMessaggi si(std::vector<RispostaMessaggio>(8, RispostaMessaggio::Si));
                EseguiComando(*f, t, p.comando);
                for (const Messaggio& m : si.messaggi)
                    EXPECT_NE(m.icona, IconaMessaggio::Critica) << m.testo.toStdString();
                // The window learns of another copy's change at its refresh.
                if (p.comando.startsWith(QLatin1String("altrove ")))
                    continue;
                if (!Controlla(*f, t, p))
                    break;
            }
            QStringList finale;
            for (const auto& [chiave, r] : Archivio(t))
                finale << r.nome + QLatin1Char(' ') + QString::number(r.valore);
            finale.sort();
            EXPECT_EQ(finale.join(QLatin1Char('|')).toStdString(), s.archivio.toStdString());
            CatturaMessaggi no({RispostaMessaggio::No});
            f->W().close();
        }
    }
};

TEST_P(RigheDellElenco, NellArchivioDeiMaterialiElencoContatoreESchedaSeguonoLArchivio)
{
    EseguiSequenze(FinestraMateriali());
}

TEST_P(RigheDellElenco, NellArchivioDeiDatiClimaticiElencoContatoreESchedaSeguonoLArchivio)
{
    EseguiSequenze(FinestraClimatici());
}

CALDAVIA_SU_OGNI_MOTORE(RigheDellElenco);
} // namespace CALDAVIA_ID_SORGENTE

} // namespace caldavia::prova
