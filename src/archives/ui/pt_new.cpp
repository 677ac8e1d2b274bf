#include "archives/ui/pt_new.h"

#include "archives/ui/SchedaPonteTermico.h"
#include "core/BarraStato.h"
#include "core/Immagini.h"
#include "core/ServiziFinestre.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace caldavia {

pt_new::pt_new(QSqlDatabase db, const ContestoFinestraArchivio& contesto, QWidget* genitore)
    : FinestraCatalogoWidget(std::make_unique<LogicaPontiTermici>(std::move(db), contesto.archivio), contesto,
                             genitore),
      logica_(static_cast<LogicaPontiTermici*>(&LogicaFrame()))
{
    setObjectName(QStringLiteral("pt_new"));
    auto gestori = [this](int i) {
        LogicaPontiTermici& l = Logica();
        return GestoriDi(l, l.Scheda, i, &LogicaPontiTermici::Text1_KeyPress, nullptr,
                         &LogicaPontiTermici::Text1_LostFocus);
    };
    Tipologia = CreaCasella(QStringLiteral("Text1(0)"), 50, false, gestori(0));
    Descrizione = CreaCasellaMultilinea(QStringLiteral("Text1(1)"), gestori(1));
    Trasmittanza = CreaCasella(QStringLiteral("Text1(2)"), 10, true, gestori(2));
    Picture1 = CreaRiquadroImmagine(QStringLiteral("Picture1"), 3000, 2600);
    ImpostaScheda(SchedaPonteTermico({Tipologia, Descrizione, Trasmittanza, Picture1}));
    if (QAction* a = Pulsante(QStringLiteral("imagepaste")))
        a->setVisible(false);
    LogicaPontiTermici& l = Logica();
    l.ScegliImmagine = [contesto] { return ScegliImmagineArchivio(contesto); };
    l.ImmagineDagliAppunti = [] { return ByteArchivio(caldavia::ImmagineDagliAppunti()); };
}

pt_new::~pt_new()
{
    LogicaPontiTermici& l = Logica();
    l.ScegliImmagine = {};
    l.ImmagineDagliAppunti = {};
}

void pt_new::AggiornaScheda()
{
    const LogicaPontiTermici& l = Logica();
    ScriviCasella(Tipologia, l.Scheda.Text1[0]);
    ScriviCasella(Descrizione, l.Scheda.Text1[1]);
    ScriviCasella(Trasmittanza, l.Scheda.Text1[2]);
    AbilitaPulsantiImmagine(l.PulsantiImmagineAbilitati);
    MostraImmagineInCasella(Picture1, l.Image1);
}

QImage pt_new::Immagine(const QString& controllo) const
{
    if (controllo == QLatin1String("Image1"))
        return ImmagineArchivio(logica_->Image1);
    return {};
}

} // namespace caldavia
