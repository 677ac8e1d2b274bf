// The drawing control's immediate drawings and rubber bands (in the surface's
// user scale, not part of the drawing) and its pictures: BMP, WMF, clipboard.
#include "drawing/vista/DrawkelControllo.h"

#include "drawing/resa/DrawkelMotore.h"
#include "drawing/wmf/DrawkelDestinazioneWmf.h"
#include "drawing/wmf/MetafilePiazzabile.h"
#include "platform/Colori.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QSaveFile>

#include <cmath>

namespace caldavia {

namespace {

QLine Linea(double x1, double y1, double x2, double y2)
{
    return QLine(DispositivoIntero(x1), DispositivoIntero(y1), DispositivoIntero(x2), DispositivoIntero(y2));
}

} // namespace

std::vector<QLine> DrawkelControllo::cordeUtente(double cx, double cy, double rx, double ry, double inizio,
                                                 double fine, int n) const
{
    std::vector<QLine> corde;
    double px = utenteX(cx + rx * std::cos(inizio)), py = utenteY(cy + ry * std::sin(inizio));
    for (int i = 1; i <= n; ++i) {
        const double a = inizio + (fine - inizio) * i / n;
        const double qx = utenteX(cx + rx * std::cos(a)), qy = utenteY(cy + ry * std::sin(a));
        corde.push_back(Linea(px, py, qx, qy));
        px = qx, py = qy;
    }
    return corde;
}

// ---- Immediate drawing ---------------------------------------------------------------------------------

void DrawkelControllo::DrawLine(double X1, double Y1, double X2, double Y2, int32_t Color)
{
    suSuperficie([&](DrawkelDestinazione& t) {
        t.ModoDisegno(drawMode_);
        t.SelezionaPenna({0, 0, Color == 0 ? d_.ForeColor : Color});
        const QLine l = Linea(utenteX(X1), utenteY(Y1), utenteX(X2), utenteY(Y2));
        t.Segmenti(&l, 1);
        t.ModoDisegno(13);
    });
}

void DrawkelControllo::DrawCircle(double X1, double Y1, double Radius, int32_t Color)
{
    DrawArc(X1, Y1, Radius, 0, 360, Color);
}

void DrawkelControllo::DrawArc(double X1, double Y1, double Radius, double StartAngle, double EndAngle,
                               int32_t Color)
{
    // An ellipse of height-to-width ratio DisplayAspectRatio whose larger
    // semi-axis is the radius.
    const double a = DisplayAspectRatio;
    const double rx = a <= 1 ? Radius : Radius / a, ry = a <= 1 ? Radius * a : Radius;
    double inizio = StartAngle * DrawkelPi / 180, fine = EndAngle * DrawkelPi / 180;
    if (!std::isfinite(inizio) || !std::isfinite(fine) || !std::isfinite(rx) || !std::isfinite(ry))
        return;
    if (fine < inizio)
        fine += 2 * DrawkelPi;
    fine = std::min(fine, inizio + 2 * DrawkelPi);
    suSuperficie([&](DrawkelDestinazione& t) {
        t.ModoDisegno(drawMode_);
        t.SelezionaPenna({0, 0, Color == 0 ? d_.ForeColor : Color});
        const int n = std::max(8, int(std::ceil((fine - inizio) / (2 * DrawkelPi) * 360)));
        const std::vector<QLine> corde = cordeUtente(X1, Y1, rx, ry, inizio, fine, n);
        t.Segmenti(corde.data(), corde.size());
        t.ModoDisegno(13);
    });
}

void DrawkelControllo::DrawPoint(double X1, double Y1, int32_t Color)
{
    suSuperficie([&](DrawkelDestinazione& t) {
        t.Punto(DispositivoIntero(utenteX(X1)), DispositivoIntero(utenteY(Y1)), Color == 0 ? d_.ForeColor : Color);
    });
}

void DrawkelControllo::DrawText(const QString& Text, double X1, double Y1, int32_t Color)
{
    suSuperficie([&](DrawkelDestinazione& t) {
        const QFont f = Font();
        DrawkelRichiestaCarattere r;
        r.face = f.family();
        r.altezza = std::max(1, int(std::lround(f.pointSizeF() * 96 / 72)));
        t.SelezionaCarattere(r);
        const int32_t prima = t.ColoreDelTesto();
        t.ColoreTesto(Color == 0 ? d_.ForeColor : Color);
        t.Allineamento(AllineamentoTesto::Sinistra | AllineamentoTesto::Alto);
        t.Testo(DispositivoIntero(utenteX(X1)), DispositivoIntero(utenteY(Y1)), Text);
        t.ColoreTesto(prima);
    });
}

// ---- Rubber bands ---------------------------------------------------------------------------------------

void DrawkelControllo::rubber(int, const std::function<void(DrawkelDestinazione&, double, double)>& banda,
                              double x2, double y2)
{
    suSuperficie([&](DrawkelDestinazione& t) {
        t.ModoDisegno(6);
        t.SelezionaPenna({2, 0, d_.ForeColor});
        banda(t, LastPointerX, LastPointerY);
        banda(t, x2, y2);
        t.SelezionaPenna({0, 0, d_.ForeColor});
        t.ModoDisegno(13);
    });
}

void DrawkelControllo::ShowRubberBox(double X1, double Y1, double X2, double Y2)
{
    rubber(
        0,
        [&](DrawkelDestinazione& t, double x, double y) {
            const double a = utenteX(X1), b = utenteY(Y1), c = utenteX(x), e = utenteY(y);
            const QPoint q[4] = {QPoint(DispositivoIntero(a), DispositivoIntero(b)),
                                 QPoint(DispositivoIntero(c), DispositivoIntero(b)),
                                 QPoint(DispositivoIntero(c), DispositivoIntero(e)),
                                 QPoint(DispositivoIntero(a), DispositivoIntero(e))};
            const auto pennello = t.Pennello();
            t.SelezionaPennello(std::nullopt);
            t.Poligono(q, 4);
            t.SelezionaPennello(pennello);
        },
        X2, Y2);
}

void DrawkelControllo::ShowRubberLine(double X1, double Y1, double X2, double Y2)
{
    rubber(
        0,
        [&](DrawkelDestinazione& t, double x, double y) {
            const QLine l = Linea(utenteX(X1), utenteY(Y1), utenteX(x), utenteY(y));
            t.Segmenti(&l, 1);
        },
        X2, Y2);
}

void DrawkelControllo::ShowRubberAlignedDimension(double X1, double Y1, double X2, double Y2,
                                                  double DimensionLineLocation)
{
    const double L = std::hypot(X2 - X1, Y2 - Y1);
    if (L == 0 || !std::isfinite(L))
        return;
    const double theta = Drawkel::GetAlignedDimensionAngle(X1, Y1, X2, Y2) * DrawkelPi / 180 + DrawkelPi / 2;
    const double nx = std::cos(theta), ny = std::sin(theta);
    const double vecchia = ((X2 - X1) * (LastPointerY - Y1) - (Y2 - Y1) * (LastPointerX - X1)) / L;
    suSuperficie([&](DrawkelDestinazione& t) {
        t.ModoDisegno(6);
        t.SelezionaPenna({2, 0, d_.ForeColor});
        for (const double e : {vecchia, DimensionLineLocation}) {
            const QLine l[3] = {Linea(utenteX(X1), utenteY(Y1), utenteX(X1 + e * nx), utenteY(Y1 + e * ny)),
                                Linea(utenteX(X2), utenteY(Y2), utenteX(X2 + e * nx), utenteY(Y2 + e * ny)),
                                Linea(utenteX(X1 + e * nx), utenteY(Y1 + e * ny), utenteX(X2 + e * nx),
                                      utenteY(Y2 + e * ny))};
            t.Segmenti(l, 3);
        }
        t.SelezionaPenna({0, 0, d_.ForeColor});
        t.ModoDisegno(13);
    });
}

void DrawkelControllo::ShowRubberCircle(double Xc, double Yc, double X2, double Y2, double StartAngle,
                                        double EndAngle)
{
    const bool intero = StartAngle == 0 && EndAngle == 0;
    double inizio = 0, fine = 2 * DrawkelPi;
    if (!intero) {
        inizio = AngleToRadians(StartAngle);
        fine = AngleToRadians(EndAngle);
        if (fine < inizio)
            fine += 2 * DrawkelPi;
    }
    rubber(
        0,
        [&](DrawkelDestinazione& t, double x, double y) {
            const double r = std::hypot(x - Xc, y - Yc);
            if (!std::isfinite(r) || !std::isfinite(inizio) || !std::isfinite(fine))
                return;
            const std::vector<QLine> corde = cordeUtente(Xc, Yc, r, r, inizio, fine, 360);
            t.Segmenti(corde.data(), corde.size());
        },
        X2, Y2);
}

// ---- Pictures ----------------------------------------------------------------------------------------------

QString DrawkelControllo::NomeConEstensione(const QString& nome, const QString& estensione)
{
    if (nome.right(4).toLower() == estensione)
        return nome;
    return nome + estensione;
}

bool DrawkelControllo::SaveBMP(const QString& BMPFileName)
{
    const QString nome = NomeConEstensione(BMPFileName, QStringLiteral(".bmp"));
    QSaveFile file(nome);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!immagine_.save(&file, "BMP")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QByteArray DrawkelControllo::MetafileDisegno(int32_t& larghezza, int32_t& altezza)
{
    DrawkelDestinazioneWmf t(interna());
    DrawkelDestinazione& bersaglio = DestinazioneProva ? *DestinazioneProva : static_cast<DrawkelDestinazione&>(t);
    if (setupDrawingWindow(bersaglio, true)) {
        DrawkelRenderer r(d_, stato_, bersaglio);
        r.Errore = [this](int16_t c, const QString& s) { RaiseError(c, s); };
        const DrawkelTransform v = vista();
        for (const auto& e : d_.Entities) {
            const DrawkelLayer* l = r.StratoDi(*e);
            // What the screen draws: model space, a colour of 0 or less from the layer.
            if (!l || !l->LayerOn() || l->Frozen() || e->Space() != 0)
                continue;
            const int32_t s = StileLineaEntita(d_, *e, *l);
            const int32_t c = e->Color() == 256 || e->Color() <= 0 ? int32_t(l->Color()) : e->Color();
            r.RenderEntity(*e, v.TranslationX, v.TranslationY, v.RotationAngle, v.ScaleX, v.ScaleY, v.BaseX,
                           v.BaseY, GetRGBColor(c), s, false, 0);
        }
    }
    const QSize cornice = CorniceMetafile(d_.MinX, d_.MinY, d_.MaxX, d_.MaxY, stato_.dispositivo.DeviceScaleX,
                                          stato_.dispositivo.DeviceScaleY);
    larghezza = cornice.width();
    altezza = cornice.height();
    return t.Metafile();
}

QSize DrawkelControllo::CorniceMetafile(double MinX, double MinY, double MaxX, double MaxY, double kx, double ky)
{
    auto lungo = [](double v) { return int32_t(std::clamp(std::nearbyint(v), 0.0, 32766.0)); };
    return QSize(lungo(std::abs(kx * (MaxX - MinX))), lungo(std::abs(ky * (MaxY - MinY))));
}

bool DrawkelControllo::SaveWMF(const QString& WMFFileName)
{
    if (WMFFileName.isEmpty())
        return false;
    const QString nome = NomeConEstensione(WMFFileName, QStringLiteral(".wmf"));
    int32_t w = 0, h = 0;
    const QByteArray metafile = MetafileDisegno(w, h);
    const bool ok = SalvaMetafilePiazzabile(nome, metafile, w, h, 0, 0);
    Refresh();
    return ok;
}

void DrawkelControllo::Copy()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setImage(immagine_);
}

} // namespace caldavia
