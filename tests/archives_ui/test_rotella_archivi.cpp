// The mouse wheel over the lists and grids of the archive windows, and the
// order Tab walks their boxes in.
#include "ambiente_prova.h"
#include "archives/Archivio.h"
#include "archives/Dialetto.h"
#include "archives/Retini.h"
#include "archives/ui/daticli.h"
#include "archives/ui/edilizie_new.h"
#include "archives/ui/generatori_new.h"
#include "archives/ui/materiali_new.h"
#include "archives/ui/pt_new.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "platform/ModelloDialogo.h"
#include "support/archivio_finestre.h"
#include "support/contesto_finestre_archivio.h"
#include "support/ordine_tab.h"
#include "support/rotella_griglie.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <memory>
#include <vector>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

struct Archivio {
    const char* tabella;
    const char* colonna; // the text column the rows are told apart by
    std::function<std::unique_ptr<QWidget>(QSqlDatabase)> apri;
};

// The five archive windows, each on the database handed in.
const std::vector<Archivio>& Archivi()
{
    static const std::vector<Archivio> archivi = {
        {"DatiClimatici", "Comune",
         [](QSqlDatabase d) { return std::make_unique<daticli>(d, ContestoFinestraDelProgramma(), Impostazioni()); }},
        {"Materiali", "Descrizione",
         [](QSqlDatabase d) { return std::make_unique<materiali_new>(d, ContestoFinestraDelProgramma()); }},
        {"PontiTermici", "Descrizione",
         [](QSqlDatabase d) { return std::make_unique<pt_new>(d, ContestoFinestraDelProgramma()); }},
        {"StruttureEdilizie", "Descrizione",
         [](QSqlDatabase d) {
             return std::make_unique<edilizie_new>(d, ContestoFinestraDelProgramma(), ImageListRetini(),
                                                   CondizioniProfilo{});
         }},
        {"Generatori", "Modello",
         [](QSqlDatabase d) { return std::make_unique<generatori_new>(d, ContestoFinestraDelProgramma()); }},
    };
    return archivi;
}

// The archive's window on the database, shown at a size that lays out every
// page.
std::unique_ptr<QWidget> Mostra(const Archivio& a, QSqlDatabase db)
{
    std::unique_ptr<QWidget> w = a.apri(db);
    w->resize(900, 600);
    w->show();
    return w;
}

// Over a list of many rows, every page of each window, every way: the wheel
// scrolls the list or grid under it, or does nothing.
TEST(RotellaArchivi, LaRotellaSuElenchiEGriglieLiScorreONonFaNulla)
{
    AmbienteNuovo();
    QSqlDatabase db = ArchivioFinestre();
    for (const Archivio& a : Archivi()) {
        const QString tabella = QString::fromLatin1(a.tabella);
        ASSERT_TRUE(Esegui(db, QStringLiteral("DELETE FROM %1").arg(tabella)));
        for (int i = 1; i <= 80; ++i)
            ASSERT_TRUE(Esegui(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabella, QLatin1String(a.colonna)),
                               {QStringLiteral("Riga %1 con una descrizione lunga quanto basta").arg(i)}));
        CatturaMessaggi messaggi;
        CatturaDialoghi dialoghi;
        const std::unique_ptr<QWidget> w = Mostra(a, db);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        GiroRotella giro;
        ProvaRotellaSulleSchede(*w, a.tabella, giro);
        EXPECT_FALSE(giro.griglie.empty()) << a.tabella;
        w->close();
    }
}

// Tab walks the boxes of every page of each window as they stand: top to
// bottom, left to right.
TEST(OrdineTabArchivi, IlTabSegueLeCaselleDiOgniPaginaDallAltoInBasso)
{
    AmbienteNuovo();
    QSqlDatabase db = ArchivioFinestre();
    for (const Archivio& a : Archivi()) {
        CatturaMessaggi messaggi;
        CatturaDialoghi dialoghi;
        const std::unique_ptr<QWidget> w = Mostra(a, db);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        std::set<std::string> visti;
        const auto controlla = [&](const std::string& dove) {
            QApplication::processEvents();
            for (const std::string& errore : ControllaOrdineTab(*w))
                if (visti.insert(errore).second)
                    ADD_FAILURE() << dove << ": " << errore;
        };
        controlla(a.tabella);
        for (QTabBar* barra : w->findChildren<QTabBar*>())
            for (int i = 0; i < barra->count(); ++i)
                if (barra->isVisible() && barra->isTabEnabled(i) && barra->isTabVisible(i)) {
                    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
                    controlla(std::string(a.tabella) + " > " + barra->tabText(i).toStdString());
                }
        w->close();
    }
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
