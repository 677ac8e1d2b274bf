// The picture chooser of the archive windows with a picture (materials,
// structures, thermal bridges, generators), offscreen: it works on the
// settings, status bar, state, windows' services and document the window was
// made with, and starts in the folder of the project open in that document
// when the chooser is clicked, not when the window was made.
#include "ambiente_prova.h"
#include "archives/Retini.h"
#include "archives/ui/edilizie_new.h"
#include "archives/ui/generatori_new.h"
#include "archives/ui/materiali_new.h"
#include "archives/ui/pt_new.h"
#include "core/Appunti.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "support/archivio_finestre.h"
#include "support/contesto_archivio.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

// A window made on a context, and its "image" port (what its toolbar's
// picture button calls).
struct FinestraConImmagine {
    const char* nome;
    std::function<std::unique_ptr<FinestraArchivioWidget>(const ContestoFinestraArchivio&)> crea;
    std::function<QByteArray(FinestraArchivioWidget&)> scegli;
};

template <class W>
FinestraConImmagine Finestra(const char* nome)
{
    return {nome,
            [](const ContestoFinestraArchivio& c) -> std::unique_ptr<FinestraArchivioWidget> {
                if constexpr (std::is_same_v<W, edilizie_new>)
                    return std::make_unique<W>(ArchivioFinestre(), c, ImageListRetini(), CondizioniProfilo{});
                else
                    return std::make_unique<W>(ArchivioFinestre(), c);
            },
            [](FinestraArchivioWidget& w) { return static_cast<W&>(w).Logica().ScegliImmagine(); }};
}

using RispostaDialogo = std::optional<SceltaDialogoFile>;

TEST(ImmagineArchivi, IlSelettoreLavoraSulContestoESulProgettoApertoAlClic)
{
    AmbienteNuovo();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString immagini = dir.filePath(QStringLiteral("immagini"));
    const QString progetti = dir.filePath(QStringLiteral("progetti"));
    ASSERT_TRUE(QDir().mkpath(immagini) && QDir().mkpath(progetti));
    const QString foto = immagini + QStringLiteral("/foto.bmp");
    QImage disegno(8, 6, QImage::Format_RGB32);
    disegno.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(disegno.save(foto, "BMP"));

    // The program's instances: none of them is asked or changed.
    const QString cartellaDelProgramma = Impostazioni().OpenImageDir;
    int dialoghiDelProgramma = 0;
    GuardiaValore<std::function<RispostaDialogo(const RichiestaDialogoFile&)>> programma(
        caldavia::Finestre().DialogoFile, [&dialoghiDelProgramma](const RichiestaDialogoFile&) -> RispostaDialogo {
            ++dialoghiDelProgramma;
            return std::nullopt;
        });

    for (const FinestraConImmagine& f :
         {Finestra<materiali_new>("materiali_new"), Finestra<edilizie_new>("edilizie_new"),
          Finestra<pt_new>("pt_new"), Finestra<generatori_new>("generatori_new")}) {
        SCOPED_TRACE(f.nome);
        // No folder remembered yet: the dialog starts in the open project's
        // folder, once the project has a file.
        ImpostazioniUtente impostazioni;
        impostazioni.OpenImageDir.clear();
        impostazioni.OpenImageExt = QStringLiteral("bmp");
        DocumentoProgetto documento;
        BarraStato barra;
        AvvisiArchivi avvisi;
        ServiziFinestre finestre;
        std::vector<QString> cartelle;
        QString risposta;
        finestre.DialogoFile = [&](const RichiestaDialogoFile& r) -> RispostaDialogo {
            cartelle.push_back(r.cartellaIniziale);
            if (risposta.isEmpty())
                return std::nullopt;
            return SceltaDialogoFile{risposta, 1};
        };
        const ContestoFinestraArchivio contesto{
            {Stato(), Comandi(), barra, finestre, prova::ArchiviApertiDiProva()}, avvisi, Appunti(), impostazioni, documento};
        std::unique_ptr<FinestraArchivioWidget> w = f.crea(contesto);

        // The document's project has no file: cancelled, nothing chosen.
        EXPECT_TRUE(f.scegli(*w).isEmpty());
        // A project opened in the document after the window was made: the
        // dialog starts in its folder.
        Progetto aperto;
        aperto.PercorsoProgetto = progetti + QStringLiteral("/casa.fvn");
        aperto.ProgettoMaiSalvato = false;
        documento.Aperto() = aperto;
        EXPECT_TRUE(f.scegli(*w).isEmpty());
        ASSERT_EQ(cartelle.size(), 2u);
        EXPECT_NE(cartelle[0], QFileInfo(progetti).absoluteFilePath());
        EXPECT_EQ(cartelle[1], QFileInfo(progetti).absoluteFilePath());

        // A picture chosen: its bytes, its folder and type remembered in the
        // settings the window was given.
        risposta = foto;
        const QByteArray byte = f.scegli(*w);
        EXPECT_EQ(ImmagineArchivio(byte).size(), QSize(8, 6));
        EXPECT_EQ(impostazioni.OpenImageDir, QFileInfo(immagini).absoluteFilePath());
        EXPECT_EQ(impostazioni.OpenImageExt, QStringLiteral("bmp"));

        EXPECT_EQ(Impostazioni().OpenImageDir, cartellaDelProgramma);
        EXPECT_EQ(dialoghiDelProgramma, 0);
        CatturaMessaggi nessuna;
        w.reset();
        EXPECT_TRUE(nessuna.messaggi.empty());
    }
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
