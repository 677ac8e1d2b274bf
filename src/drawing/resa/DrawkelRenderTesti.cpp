// The text bodies of the renderer (TEXT, ATTDEF, ATTRIB and MTEXT) and
// DrawTextString, through which every text reaches the device.
#include "drawing/resa/DrawkelRender.h"

#include "drawing/resa/DrawkelCodiciTesto.h"
#include "drawing/modello/DrawkelLimiti.h"
#include "drawing/modello/DrawkelMisure.h"
#include "drawing/modello/DrawkelTipi.h"
#include "drawing/resa/DrawkelMotore.h"
#include "drawing/dxf/DxfScrittura.h"
#include "platform/TestoNumeri.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace caldavia {

namespace {

int Vicino(double v) { return DispositivoIntero(v); }

// A number of an MTEXT font code as a 16-bit value; none beyond that range.
std::optional<int16_t> Valore16(double v)
{
    const double r = ArrotondaPari(v, 0);
    if (!(r >= -32768 && r <= 32767))
        return std::nullopt;
    return int16_t(r);
}

// A text's frame under a placement G: the angle of its baseline in degrees,
// its height and the stretch of its width against its height; a placement
// that mirrors it (G.det() < 0) keeps it readable, turned half round, so
// that it reads the other way along the same line.
struct TelaioTesto {
    double angolo = 0, altezza = 0, allungamento = 1, scala = 1;
    bool specchiato = false;
    TelaioTesto(const DrawkelAffine& G, double gradi, double h)
    {
        if (G.a == G.d && G.b == -G.c) {
            // Turned and scaled alike both ways.
            scala = G.c == 0 ? std::abs(G.a) : std::hypot(G.a, G.c);
            if (G.c != 0 || G.a < 0)
                gradi += std::atan2(G.c, G.a) * 180 / DrawkelPi;
            angolo = gradi;
            altezza = h * scala;
            return;
        }
        const double t = gradi * DrawkelPi / 180;
        const double bx = G.VX(std::cos(t), std::sin(t)), by = G.VY(std::cos(t), std::sin(t));
        const double lungo = std::hypot(bx, by), k = G.det();
        scala = lungo;
        specchiato = k < 0;
        angolo = lungo > 0 ? std::atan2(by, bx) * 180 / DrawkelPi : gradi;
        if (specchiato)
            angolo += 180;
        altezza = lungo > 0 ? h * std::abs(k) / lungo : 0;
        allungamento = k != 0 ? lungo * lungo / std::abs(k) : 1;
        if (std::abs(allungamento - 1) < 1e-12)
            allungamento = 1;
    }
};

// The character height on the device of a text `altezza` high (drawing
// units): the height measured upward on the device (a page turned half
// round, whose y runs the other way, keeps its texts; a negative height, a
// block mirrored in y, gives none), less one.
int AltezzaCarattere(const DrawkelDispositivo& dev, double altezza)
{
    const double su = dev.DeviceScaleY < 0 ? 1 : -1;
    return Vicino(su * (dev.ToDeviceY(0) - dev.ToDeviceY(1.25 * altezza)) - 1);
}

// Characters too small to read, or taller than any device, are not drawn.
bool Scrivibile(int altezzaCarattere) { return altezzaCarattere >= 1 && altezzaCarattere <= RenderCarattereMassimo; }

// Left and right swapped (a mirrored text).
int16_t Rovescia(int16_t orizzontale)
{
    return orizzontale == 0 ? 2 : orizzontale == 2 ? 0 : orizzontale;
}

} // namespace

void DrawkelRenderer::testo(const DrawkelEntity& e, const DrawkelAffine& G, const Punti& p, int32_t col,
                            bool inBlock)
{
    stato_.TextBoxWidth = -1;
    stato_.TextLineSpacing = 5.0 / 3;
    QString s;
    const int16_t attmode = d_.ATTMODE;
    const bool nascosto = attmode < 2 && ((e.g70() & 1) != 0 || attmode == 0);
    // A text shows its string; an attribute its value, a definition its tag
    // outside a block, unless hidden.
    if (DrawkelDescrizione(e).forma == DrawkelFormaTipo::Testo)
        s = e.Text();
    else if (!nascosto && !(inBlock && e.Kind() == DrawkelEntityKind::Attdef))
        s = e.Kind() == DrawkelEntityKind::Attdef ? e.TagString() : e.Text();
    if (s.isEmpty())
        return;
    t_.ColoreTesto(col);
    const TelaioTesto cornice(G, e.g50(), DrawkelSingola(e.g40()));
    // A text that DrawTextString would not write costs nothing more (a plan
    // seen whole has many).
    if (!Scrivibile(AltezzaCarattere(stato_.dispositivo, cornice.altezza)))
        return;
    QString face = ResolveStyleFont(d_, e.TextStyle());
    double angolo = cornice.angolo + stato_.PlotTextAngle;
    // An aligned or fitted text runs from its first point to its second
    // (from the second when mirrored), along the line through them.
    const bool traDue = e.g72() == 3 || e.g72() == 5;
    const int i0 = cornice.specchiato && traDue ? 1 : 0, i1 = 1 - i0;
    double x = p.x[i0], y = p.y[i0], x2 = p.x[i1], y2 = p.y[i1];
    const double* px2 = nullptr;
    const double* py2 = nullptr;
    double medio = 0, fattore = 0;
    int16_t verticale = e.g73();
    switch (e.g72()) {
    case 0:
        fattore = e.g41();
        if (cornice.allungamento != 1)
            fattore = (fattore != 0 ? fattore : 1) * cornice.allungamento;
        break;
    case 3:
    case 5:
        px2 = &x2, py2 = &y2;
        verticale = 0;
        if (x2 != x || y2 != y)
            angolo = std::atan2(y2 - y, x2 - x) * 180 / DrawkelPi + stato_.PlotTextAngle;
        break;
    case 4:
        x = p.x[1];
        y = p.y[0];
        px2 = &x2, py2 = &y2;
        medio = e.g41();
        break;
    default:
        x = p.x[1];
        y = p.y[1];
        break;
    }
    const int16_t orizzontale = cornice.specchiato ? Rovescia(e.g72()) : e.g72();
    DrawTextString(s, x, y, cornice.altezza, face, angolo, orizzontale, verticale, px2, py2, e.g51(), medio, 0, 0,
                   fattore);
}

void DrawkelRenderer::testoMultiplo(const DrawkelEntity& e, const DrawkelAffine& G, const Punti& p, int32_t col)
{
    stato_.TextBoxWidth = e.g41();
    stato_.TextLineSpacing = 5.0 / 3 * DrawkelFattoreInterlinea(e);
    QString s = StripMTextCodes(e.AdditionalText() + e.Text());
    int32_t colore = -1;
    double corsivo = 0;
    int16_t grassetto = 0;
    int sottolineato = 0;
    QString face = ResolveStyleFont(d_, e.TextStyle());
    if (s.isEmpty())
        return;
    if (const qsizetype codice = CodiceFontIniziale(s); codice != 0) {
        if (codice < 0)
            return;
        const qsizetype k = codice - 1; // the code's ";" (0-based)
        qsizetype fine = s.indexOf(QLatin1Char('|'));
        if (fine < 0)
            fine = s.indexOf(QLatin1Char(';'));
        const QString nome = s.mid(2, std::max<qsizetype>(0, fine - 2)).trimmed();
        if (!nome.isEmpty()) {
            face = ResolveStyleFont(d_, nome);
            if (face.contains(QLatin1Char('.'))) {
                auto estensione = [&face] { return face.mid(face.indexOf(QLatin1Char('.')) + 1).toLower(); };
                if (estensione() == QLatin1String("ttf"))
                    face = FontFaceFromFile(face);
                if (face.contains(QLatin1Char('.')) && estensione() == QLatin1String("shx"))
                    face.chop(4);
            }
        } else {
            face = ResolveStyleFont(d_, e.TextStyle());
        }
        // The next "|" and ";" after each position, found once from the right.
        const qsizetype L = k + 1;
        std::vector<qsizetype> barra(size_t(L) + 1, -1), punto(size_t(L) + 1, -1);
        const qsizetype n = s.size();
        qsizetype prossimaBarra = -1, prossimoPunto = -1;
        for (qsizetype j = n - 1; j >= 0; --j) {
            if (j < L) {
                barra[size_t(j)] = prossimaBarra;
                punto[size_t(j)] = prossimoPunto;
            }
            if (s.at(j) == QLatin1Char('|'))
                prossimaBarra = j;
            if (s.at(j) == QLatin1Char(';'))
                prossimoPunto = j;
        }
        for (qsizetype j = 0; j < L; ++j) {
            const QChar ch = s.at(j).toLower();
            if (ch == QLatin1Char('c') || ch == QLatin1Char('i') || ch == QLatin1Char('b')) {
                const qsizetype f = barra[size_t(j)] >= 0 ? barra[size_t(j)] : punto[size_t(j)];
                if (f >= 0) {
                    const double v = LeggiNumeroIniziale(s.mid(j + 1, f - j - 1));
                    if (ch == QLatin1Char('c')) {
                        if (const auto n16 = Valore16(v))
                            colore = GetRGBColor(*n16);
                    } else if (ch == QLatin1Char('i')) {
                        corsivo = v;
                    } else if (const auto n16 = Valore16(v)) {
                        grassetto = *n16;
                    }
                }
            }
            if (ch == QLatin1Char('\\') && j + 1 < n && s.at(j + 1).toLower() == QLatin1Char('l'))
                sottolineato = 1;
        }
        s = s.mid(k + 1);
    }
    t_.ColoreTesto(colore > 0 ? colore : col);
    static constexpr int16_t Orizzontale[10] = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    static constexpr int16_t Verticale[10] = {0, 3, 3, 3, 2, 2, 2, 1, 1, 1};
    const int a = e.g71() >= 1 && e.g71() <= 9 ? e.g71() : 0;
    const TelaioTesto cornice(G, DrawkelAngoloTestoMultiplo(e), DrawkelSingola(e.g40()));
    stato_.TextBoxWidth = e.g41() * cornice.scala;
    const int16_t orizzontale = cornice.specchiato ? Rovescia(Orizzontale[a]) : Orizzontale[a];
    const double angolo = cornice.angolo + stato_.PlotTextAngle;
    // A box wraps the text and breaks its lines itself; without one each
    // paragraph is a line of its own, the first where a single line stands,
    // each next one a line pitch further down across the text's direction.
    const QStringList righe = stato_.TextBoxWidth > 0 ? QStringList{s} : s.split(QLatin1Char('\r'));
    const double passo = stato_.TextLineSpacing * cornice.altezza;
    const double t = cornice.angolo * DrawkelPi / 180;
    const double giuX = std::sin(t) * passo, giuY = -std::cos(t) * passo;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        QString riga = righe[i];
        if (riga.isEmpty() && righe.size() > 1)
            continue;
        double x = p.x[0], y = p.y[0];
        if (i > 0)
            x += double(i) * giuX, y += double(i) * giuY;
        DrawTextString(riga, x, y, cornice.altezza, face, angolo, orizzontale, Verticale[a], nullptr, nullptr, corsivo,
                       0, sottolineato, grassetto, 0);
    }
}

void DrawkelRenderer::DrawTextString(QString& text, double& x, double& y, double height, QString& face,
                                     double angle, int16_t horizontal, int16_t vertical, const double* x2,
                                     const double* y2, double oblique, double middleWidthFactor, int underline,
                                     int16_t bold, double widthFactor)
{
    int peso = 400;
    if (t_.EStampante() ? stato_.PlotPenWidth > 3 : stato_.PreviewActive && stato_.PlotPenWidth > 3)
        peso = 700;
    if (bold > 0)
        peso = 700;
    if (face.isEmpty())
        face = stato_.FontName;
    text = ExpandSpecialTextCodes(text);
    const DrawkelDispositivo& dev = stato_.dispositivo;
    const int n = AltezzaCarattere(dev, height);
    if (!Scrivibile(n))
        return;
    int w = Vicino(std::abs(dev.DeviceScaleX * height));
    w = Vicino(w * (MotoreDisegno().ShxFontInUse ? 0.81 : 0.65));
    if (widthFactor != 0)
        w = Vicino(widthFactor * w);
    const double lunghezza = double(text.size());
    if (horizontal == 4 && !text.isEmpty() && middleWidthFactor != 0)
        w = Vicino(n * std::abs(middleWidthFactor) * 0.8);
    DrawkelRichiestaCarattere richiesta;
    richiesta.face = face.left(31);
    richiesta.altezza = n;
    richiesta.larghezza = std::max(0, w);
    richiesta.inclinazione = Vicino(10 * angle);
    richiesta.peso = peso;
    richiesta.corsivo = oblique != 0;
    richiesta.sottolineato = underline != 0;
    // An aligned (3) or fitted (5) text fills the line from (x, y) to (x2,
    // y2), centred on its middle: its characters widened (fit), or grown
    // both ways (aligned), until the text's advance is the line's length.
    double lungoRapido = -1;
    if ((horizontal == 3 || horizontal == 5) && x2 && y2 && !text.isEmpty() && (*x2 != x || *y2 != y)) {
        const double L = std::hypot(dev.ToDeviceX(*x2) - dev.ToDeviceX(x), dev.ToDeviceY(*y2) - dev.ToDeviceY(y));
        // Twice: the second pass takes up what the first one's rounding left.
        for (int passo = 0; passo < 2; ++passo) {
            const double avanza = t_.AvanzamentoTesto(richiesta, text);
            if (!(avanza > 0) || !std::isfinite(L))
                break;
            const double k = L / avanza;
            if (horizontal == 3 && passo == 0) {
                richiesta.altezza = std::max(1, Vicino(std::min(richiesta.altezza * k, 4.0 * RenderCarattereMassimo)));
                height *= k;
            }
            richiesta.larghezza =
                std::clamp(Vicino(std::max(1, richiesta.larghezza) * k), 1, 64 * RenderCarattereMassimo);
        }
        if (richiesta.altezza > RenderCarattereMassimo)
            return;
        lungoRapido = std::hypot(*x2 - x, *y2 - y);
        x = (x + *x2) / 2, y = (y + *y2) / 2;
        horizontal = 1;
    }
    t_.SelezionaCarattere(richiesta);
    const double box = stato_.TextBoxWidth;
    if (d_.QTEXTMODE > 0 && !t_.EStampante() && !stato_.PreviewActive) {
        const DrawkelPenna prima = t_.Penna();
        t_.SelezionaPenna({2, 0, t_.ColoreDelTesto()});
        if (vertical == 2)
            y -= height / 2;
        const double destra = lungoRapido > 0 ? x + lungoRapido : box > 0 ? x + box : x + lunghezza * height;
        double qx[4] = {x, destra, destra, x}, qy[4] = {y, y, y + height, y + height};
        const double cx = qx[0], cy = qy[0];
        switch (horizontal) {
        case 1:
        case 3:
        case 4: {
            const double sposta = (qx[0] - qx[1]) / 2;
            for (double& v : qx)
                v += sposta;
            break;
        }
        case 2:
            qx[0] = qx[3] = x - lunghezza * height;
            qx[1] = qx[2] = x;
            break;
        case 5:
            qx[1] = qx[2] = x2 ? *x2 : 0;
            break;
        default: break;
        }
        QPoint q[4];
        for (int i = 0; i < 4; ++i) {
            double X = qx[i], Y = qy[i];
            if (angle != 0) {
                const DrawkelPoint r = RotatePointAbout({cx, cy, 0}, {X, Y, 0}, angle);
                X = r.X, Y = r.Y;
            }
            q[i] = QPoint(DevX(X), DevY(Y));
        }
        t_.Poligono(q, 4);
        t_.SelezionaPenna(prima);
        return;
    }
    const double cx = x, cy = y;
    if (vertical == 2)
        y -= height / 2;
    double px = x, py = y;
    if (angle != 0) {
        const DrawkelPoint r = RotatePointAbout({cx, cy, 0}, {px, py, 0}, angle);
        px = r.X, py = r.Y;
    }
    int flags = 0;
    flags |= vertical == 0 || vertical == 2 ? AllineamentoTesto::Base
             : vertical == 1                 ? AllineamentoTesto::Basso
                                             : AllineamentoTesto::Alto;
    flags |= horizontal == 1 || horizontal == 3 || horizontal == 4 ? AllineamentoTesto::Centro
             : horizontal == 2                                    ? AllineamentoTesto::Destra
                                                                  : AllineamentoTesto::Sinistra;
    t_.Allineamento(flags);
    if (box > 0) {
        const int larghezza = Vicino(box * std::abs(dev.DeviceScaleX));
        const int alto = Vicino(height * std::abs(dev.DeviceScaleY));
        t_.TestoInRiquadro(QRect(DevX(px), DevY(py), std::max(1, larghezza), std::max(1, alto)), text,
                           stato_.TextLineSpacing * height * std::abs(dev.DeviceScaleY));
    } else {
        t_.Testo(DevX(px), DevY(py), text);
    }
}

} // namespace caldavia
