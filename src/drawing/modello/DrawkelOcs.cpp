#include "drawing/modello/DrawkelOcs.h"
#include "drawing/modello/DrawkelTipi.h"

namespace caldavia {

DrawkelAffine DrawkelPiazzamento(double TX, double TY, double R, double SX, double SY, double BX, double BY)
{
    if (SX == 0)
        SX = 1;
    if (SY == 0)
        SY = 1;
    double c = 1, s = 0;
    if (R != 0) {
        const double r = R * DrawkelPi / 180;
        c = std::cos(r);
        s = std::sin(r);
    }
    DrawkelAffine m{c * SX, -s * SY, s * SX, c * SY, 0, 0};
    // v -> B + L (v + T - B)
    m.e = BX + m.a * (TX - BX) + m.b * (TY - BY);
    m.f = BY + m.c * (TX - BX) + m.d * (TY - BY);
    return m;
}

DrawkelAffine DrawkelOcsDi(double nx, double ny, double nz, double elevazione)
{
    const double n = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(n > 0) || !std::isfinite(n))
        return {};
    nx /= n, ny /= n, nz /= n;
    if (nx == 0 && ny == 0 && nz > 0)
        return {};
    // The arbitrary axis algorithm: the x axis is the world's y (or z, for a
    // direction far from z) crossed with the extrusion, the y axis the
    // extrusion crossed with the x axis.
    double ax, ay, az;
    if (std::abs(nx) < 1.0 / 64 && std::abs(ny) < 1.0 / 64)
        ax = nz, ay = 0, az = -nx; // (0, 1, 0) x N
    else
        ax = -ny, ay = nx, az = 0; // (0, 0, 1) x N
    const double la = std::sqrt(ax * ax + ay * ay + az * az);
    ax /= la, ay /= la, az /= la;
    const double bx = ny * az - nz * ay, by = nz * ax - nx * az;
    if (!std::isfinite(elevazione))
        elevazione = 0;
    return {ax, bx, ay, by, nx * elevazione, ny * elevazione};
}

bool DrawkelInOcs(const DrawkelEntity& e)
{
    if (!DrawkelDescrizione(e).ocs)
        return false;
    // A 3D polyline or a mesh is in the world.
    return e.Kind() != DrawkelEntityKind::Polyline || (e.g70() & (8 | 16 | 64)) == 0;
}

DrawkelAffine DrawkelOcs(const DrawkelEntity& e)
{
    const double nx = e.ExtrusionX(), ny = e.ExtrusionY(), nz = e.ExtrusionZ();
    if (nx == 0 && ny == 0 && nz >= 0)
        return {};
    if (!DrawkelInOcs(e))
        return {};
    using K = DrawkelEntityKind;
    double z = e.Z0();
    if (e.Kind() == K::LwPolyline)
        z = e.Elev();
    else if (e.Kind() == K::Dimension)
        z = e.Z2();
    return DrawkelOcsDi(nx, ny, nz, z);
}

void DrawkelAngoliImmagine(const DrawkelEntity& e, double x[4], double y[4])
{
    const double ux = e.X1() * e.X3(), uy = e.Y1() * e.X3(), vx = e.X2() * e.Y3(), vy = e.Y2() * e.Y3();
    x[0] = e.X0(), y[0] = e.Y0();
    x[1] = e.X0() + ux, y[1] = e.Y0() + uy;
    x[2] = e.X0() + ux + vx, y[2] = e.Y0() + uy + vy;
    x[3] = e.X0() + vx, y[3] = e.Y0() + vy;
}

void DrawkelAsseMinore(const DrawkelEntity& e, double& x, double& y)
{
    const double mx = e.X1(), my = e.Y1(), mz = e.Z1(), r = e.g40();
    double nx = e.ExtrusionX(), ny = e.ExtrusionY(), nz = e.ExtrusionZ();
    const double n = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(n > 0) || !std::isfinite(n)) {
        nx = 0, ny = 0, nz = 1;
    } else {
        nx /= n, ny /= n, nz /= n;
    }
    // N x M
    x = r * (ny * mz - nz * my);
    y = r * (nz * mx - nx * mz);
}

} // namespace caldavia
