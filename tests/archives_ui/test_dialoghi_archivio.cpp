// The picker and the generator filter as windows, offscreen.
#include "archives/Archivio.h"
#include "archives/Dialetto.h"
#include "archives/ui/frmFiltroGeneratori.h"
#include "archives/ui/frmMultiRecord.h"
#include "core/StatoApplicazione.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

// Drives two windows through their own widgets and checks what each hands back. The picker lists
// an SQLite table kept in a temporary folder and leaves the chosen record's ID in the application
// state, while the generator filter returns an SQL condition as text. That state is shared by the
// program, so the sort order is set before the picker opens, and the second picker starts from the
// ID left by the first.
TEST(DialoghiArchivio, IlSelettoreMostraLeColonneDellArchivioERestituisceLaRigaScelta)
{
    QTemporaryDir dir;
    ParametriArchivio p;
    p.percorso = dir.filePath("a.sqlite");
    ASSERT_TRUE(ApriConnessioneArchivio(p, "ui").aperto);
    QSqlDatabase db = QSqlDatabase::database("ui");
    for (const char* c : {"Bosco", "Abetone", "Carpi"})
        ASSERT_TRUE(
            Esegui(db, "INSERT INTO DatiClimatici (Comune, Provincia) VALUES (?, 'MO')", {QString::fromLatin1(c)}));
    Stato().OrdinamentoDiscendenteSelezione = false;
    {
        frmMultiRecord f(db, Stato(), "Dati Climatici", {});
        EXPECT_EQ(f.windowTitle(), "Archivio Dati Climatici");
        QAbstractItemModel* m = f.VSFlexGrid1->model();
        ASSERT_EQ(m->rowCount(), 3);
        int visibili = 0, comune = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!f.VSFlexGrid1->isColumnHidden(c)) {
                ++visibili;
                if (m->headerData(c, Qt::Horizontal).toString() == "Comune")
                    comune = c;
            }
        EXPECT_EQ(visibili, 6);
        ASSERT_GE(comune, 0);
        EXPECT_EQ(m->index(0, comune).data().toString(), "Abetone");
        // A header click sorts ascending by it; the second one descending.
        emit f.VSFlexGrid1->horizontalHeader()->sectionClicked(comune);
        emit f.VSFlexGrid1->horizontalHeader()->sectionClicked(comune);
        EXPECT_EQ(f.VSFlexGrid1->model()->index(0, comune).data().toString(), "Carpi");
        // Descending order is Carpi, Bosco, Abetone, so row 1 is Bosco, the first record inserted.
        f.VSFlexGrid1->setCurrentIndex(f.VSFlexGrid1->model()->index(1, comune));
        f.Command1[0]->click();
        EXPECT_EQ(Stato().IDRecordScelto, 1); // Bosco
    }
    {
        // The state still holds ID 1 from the block above, so the 0 below shows that a cancelled
        // choice does not leave the old one behind.
        frmMultiRecord f(db, Stato(), "Dati Climatici", {});
        f.Command1[1]->click();
        EXPECT_EQ(Stato().IDRecordScelto, 0);
    }
    // Lets go of the handle first: Qt warns that a connection is still in use if it is removed
    // while a copy exists.
    db = QSqlDatabase();
    ChiudiConnessione("ui");
}

TEST(DialoghiArchivio, IlFiltroDeiGeneratoriAbilitaOkSoloConUnaScelta)
{
    frmFiltroGeneratori f;
    EXPECT_EQ(f.windowTitle(), "Filtro in base a selezione");
    EXPECT_FALSE(f.Command1[0]->isEnabled());
    EXPECT_FALSE(f.Text1[0]->isEnabled());
    EXPECT_FALSE(f.Text1[1]->isEnabled());
    // The indexes cross: option 0 goes with box 1.
    f.Option1[0]->click();
    EXPECT_TRUE(f.Text1[1]->isEnabled());
    EXPECT_FALSE(f.Text1[0]->isEnabled());
    EXPECT_EQ(f.Text1[1]->maxLength(), 50);
    f.Text1[1]->setText("Dell'Acqua");
    EXPECT_TRUE(f.Command1[0]->isEnabled());
    f.Command1[0]->click();
    // The apostrophe is doubled so that it stays inside the SQL literal.
    EXPECT_EQ(f.Risposta(), "marca LIKE '%Dell''Acqua%'");

    frmFiltroGeneratori g;
    EXPECT_EQ(g.Risposta(), "");
    g.reject(); // the close box
    EXPECT_EQ(g.Risposta(), "");
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
