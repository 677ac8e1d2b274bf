// A project whose plan holds numbers no plan should hold (a line to
// x = 1e308, infinite heights and widths, huge radii and limits): the
// project opens, its plan page shows the drawing, zooms and picks on it.
#include "percorsi_prova.h"
#include "ambiente_prova.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "drawing/dati_dxf.h"
#include "editor/PorteEditor.h"
#include "editor/ui/FinestraProgetto.h"
#include "editor/ui/PiantaProgetto.h"
#include "plan/Piano.h"
#include "plan/ui/CollegamentoPiano.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "support/pianta_mostrata.h"
#include "support/contesto_progetto.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

// completo.fvn with its drawing replaced by the DXF file, written into the folder.
QString ConPianta(const QTemporaryDir& cartella, const QString& dxf)
{
    // Returns an empty string when either input can't be opened, the template has no drawing to
    // replace or the output can't be created; the test asserts on that before loading.
    QFile modello(QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn")), disegno(dxf);
    if (!modello.open(QIODevice::ReadOnly) || !disegno.open(QIODevice::ReadOnly))
        return {};
    QString progetto = QString::fromUtf8(modello.readAll());
    // The 9 is the length of the opening tag, so inizio falls on the first character of the
    // drawing's text.
    const qsizetype inizio = progetto.indexOf(QStringLiteral("<FileDXF>")) + 9;
    const qsizetype fine = progetto.indexOf(QStringLiteral("</FileDXF>"));
    // A missing closing tag gives -1 and an empty element gives fine equal to inizio; both end
    // here, so the template must already hold a drawing.
    if (fine <= inizio)
        return {};
    // Latin-1 turns each DXF byte into one character, and the escaping keeps any < or & in the
    // drawing from breaking the XML around it.
    progetto.replace(inizio, fine - inizio, QString::fromLatin1(disegno.readAll()).toHtmlEscaped());
    const QString percorso = cartella.filePath(QStringLiteral("ostile.fvn"));
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(progetto.toUtf8());
    return percorso;
}

TEST(PiantaOstile, LaPaginaDellaPiantaMostraUnDisegnoConNumeriImpossibili)
{
    for (const char* caso : {"line_far", "all"}) {
        SCOPED_TRACE(caso);
        AmbienteNuovo();
        QTemporaryDir cartella;
        const QString percorso =
            ConPianta(cartella, File(QStringLiteral("hostile/numbers_%1.dxf").arg(QLatin1String(caso))));
        ASSERT_FALSE(percorso.isEmpty());
        CatturaMessaggi cattura;
        ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
        ASSERT_GT(PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1.Entities.Count(), 1);
        {
            // The inner block destroys the shown window before the closing AmbienteNuovo replaces
            // the environment it was opened on.
            PiantaMostrata mostrata;
            FinestraProgetto* finestra = mostrata.finestra;
            ASSERT_TRUE(finestra->Logica().Pianta().PiantaMostrata());
            DrawkelWidget* vista = finestra->Pianta()->Vista();
            ASSERT_NE(vista, nullptr);
            DrawkelControllo& c = vista->Controllo();
            // Extents come first, while the huge coordinates count; the 10 by 10 window then
            // brings the view back to where the pick at 2.5, 2.5 is made.
            c.ZoomExtents();
            c.ZoomWindow(0, 0, 10, 10);
            QApplication::processEvents();
            EXPECT_GE(PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1.GetEntity(2.5, 2.5), 1);
            // Doubles near 1e17 are 16 apart, so 1e17 + 100 rounds to 1e17 + 96 and the window is
            // 96 wide. Nothing is asserted afterwards: the zoom and the pending events just have
            // to complete.
            c.ZoomWindow(1e17, 1e17, 1e17 + 100, 1e17 + 100);
            QApplication::processEvents();
        }
        AmbienteNuovo();
    }
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
