// Reads a DXF file with dxflib into a plain list of entities and prints the
// counts and the time taken: the peer against which the drawing reader is
// measured (bench/compare_dxf.sh).
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Entity {
    std::string type;
    std::string layer;
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0, r = 0;
    std::string text;
    std::vector<double> vertices;
};

class Collector : public DL_CreationAdapter {
public:
    std::vector<Entity> entities;
    std::map<std::string, int> layers;

    void addLayer(const DL_LayerData& d) override { layers[d.name] = attributes.getColor(); }
    void addLine(const DL_LineData& d) override { push("LINE", d.x1, d.y1, d.z1, d.x2, d.y2, d.z2); }
    void addArc(const DL_ArcData& d) override { push("ARC", d.cx, d.cy, d.cz, d.angle1, d.angle2, 0).r = d.radius; }
    void addCircle(const DL_CircleData& d) override { push("CIRCLE", d.cx, d.cy, d.cz, 0, 0, 0).r = d.radius; }
    void addPoint(const DL_PointData& d) override { push("POINT", d.x, d.y, d.z, 0, 0, 0); }
    void addText(const DL_TextData& d) override { push("TEXT", d.ipx, d.ipy, d.ipz, 0, 0, 0).text = d.text; }
    void addMText(const DL_MTextData& d) override { push("MTEXT", d.ipx, d.ipy, d.ipz, 0, 0, 0).text = d.text; }
    void addInsert(const DL_InsertData& d) override { push("INSERT", d.ipx, d.ipy, d.ipz, d.sx, d.sy, 0).text = d.name; }
    void addEllipse(const DL_EllipseData& d) override { push("ELLIPSE", d.cx, d.cy, d.cz, d.mx, d.my, d.mz); }
    void addPolyline(const DL_PolylineData&) override { push("POLYLINE", 0, 0, 0, 0, 0, 0); }
    void addVertex(const DL_VertexData& d) override
    {
        if (entities.empty())
            return;
        auto& v = entities.back().vertices;
        v.insert(v.end(), {d.x, d.y, d.z, d.bulge});
    }

private:
    Entity& push(const char* type, double a, double b, double c, double d, double e, double f)
    {
        Entity en;
        en.type = type;
        en.layer = attributes.getLayer();
        en.x0 = a, en.y0 = b, en.z0 = c, en.x1 = d, en.y1 = e, en.z1 = f;
        entities.push_back(std::move(en));
        return entities.back();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s FILE.dxf\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    Collector collector;
    DL_Dxf dxf;
    if (!dxf.in(argv[1], &collector)) {
        std::fprintf(stderr, "%s: impossibile leggere\n", argv[1]);
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::map<std::string, size_t> counts;
    for (const Entity& e : collector.entities)
        ++counts[e.type];
    std::printf("dxflib: %zu entities, %zu layers in %.3f s\n", collector.entities.size(), collector.layers.size(),
                seconds);
    for (const auto& [type, n] : counts)
        std::printf("  %s %zu\n", type.c_str(), n);
    return 0;
}
