// The DXF reader: the BLOCKS section and the entity records.
#include "drawing/dxf/DxfLetturaLettore.h"

#include <algorithm>

namespace caldavia {

namespace {

// Array inserts larger than this in either direction are cut to it.
constexpr int16_t kMassimoSchiera = 1000;
// The vertex list of an LWPOLYLINE is made ready for at most this many
// vertices at once; more grow it as they come.
constexpr int32_t kRiservaVertici = 65536;
// An entity kept as read keeps at most this many groups; one with more (no
// drawing has it) is not kept.
constexpr size_t kMassimoGruppiLetti = 1'000'000;

// The kinds whose groups are kept as read: the model does not take them
// apart, and the writer gives them back as they came.
bool TenutaComeLetta(DrawkelEntityKind k)
{
    using K = DrawkelEntityKind;
    switch (k) {
    case K::Other:
    case K::Hatch:
    case K::Leader:
    case K::Mline:
    case K::Viewport:
    case K::ProxyEntity: return true;
    default: return false;
    }
}

} // namespace

// ---- BLOCKS ---------------------------------------------------------------------------------------------

bool DxfLettore::LeggiBlocchi(const QString& filtro)
{
    while (Gruppo()) {
        if (codice_ != 0)
            continue;
        if (Trim() == "ENDSEC")
            return true;
        if (Trim() == "BLOCK" && !leggiBlocco(filtro))
            return false;
    }
    return false;
}

bool DxfLettore::leggiBlocco(const QString& filtro)
{
    auto blocco = std::make_shared<DrawkelBlock>();
    d.Block = blocco;
    if (!leggiRecord([&](int codice) {
            switch (codice) {
            case 1:
                blocco->SetXref(TestoTrim());
                break;
            case 2:
                blocco->SetBlockName(TestoTrim());
                break;
            case 8:
                blocco->SetLayerName(TestoTrim());
                break;
            case 70:
                blocco->SetFlag(Corto());
                break;
            case 10:
                blocco->SetX0(Reale());
                break;
            case 20:
                blocco->SetY0(Reale());
                break;
            case 30:
                blocco->SetZ0(Reale());
                break;
            case 5:
                blocco->SetHandle(TestoTrim());
                break;
            default:
                break;
            }
        }))
        return false;

    const Fine fine = leggiEntitaIn(blocco->Entities, true);
    if (fine == Fine::Dati)
        return false;
    if (fine == Fine::Endblk &&
        !leggiRecord([&](int codice) {
            if (codice == 5)
                blocco->SetEndBlockHandle(TestoTrim());
        }))
        return false;

    // "$MODEL_SPACE" and "$PAPER_SPACE..." of old files take the "*" names.
    QString nome = blocco->BlockName();
    if (nome.size() > 5 && nome.startsWith(QLatin1Char('$')) &&
        (nome.mid(1, 5) == QLatin1String("PAPER") || nome.mid(1, 5) == QLatin1String("MODEL"))) {
        nome[0] = QLatin1Char('*');
        blocco->SetBlockName(nome);
    }
    if (nome.isEmpty())
        return true;
    if (d.BlockExists(nome)) {
        Errore(701, QStringLiteral("Block already exists"));
        return true;
    }
    if (filtro.isEmpty() || filtro == nome) {
        try {
            d.Blocks.Add(blocco, nome);
        } catch (const DrawkelCollectionError&) {
            return true;
        }
    }
    if (auto record = d.BlockRecords.FindName(nome)) {
        d.BlockRecord = std::move(record);
        return true;
    }
    auto record = std::make_shared<DrawkelBlockRecord>();
    record->SetBlockName(nome);
    d.BlockRecord = record;
    try {
        d.BlockRecords.Add(record, nome);
    } catch (const DrawkelCollectionError&) {
    }
    return true;
}

bool DxfLettore::LeggiEntitaInBlocco(DrawkelBlock& blocco)
{
    return leggiEntitaIn(blocco.Entities, true) == Fine::Endsec;
}

bool DxfLettore::LeggiEntita() { return leggiEntitaIn(d.Entities, false) == Fine::Endsec; }

// ---- Entity records ------------------------------------------------------------------------------------------

void DxfLettore::assicuraLayer(uint32_t nome)
{
    if (nome == 0 || nome == ultimoLayer_)
        return;
    ultimoLayer_ = nome;
    if (!layerNoti_.insert(nome).second)
        return;
    const QString& testo = DrawkelNomi::Testo(nome);
    if (d.LayerExists(testo))
        return;
    QString lineType;
    if (d.CurrentLineType.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) != 0)
        lineType = d.CurrentLineType;
    else if (!d.LineTypes.IsEmpty())
        lineType = d.LineTypes.First()->LineTypeName();
    try {
        d.AddLayer(testo, 7, lineType);
    } catch (const DrawkelCollectionError&) {
    }
}

bool DxfLettore::leggiVertice(DrawkelEntity& polilinea)
{
    DrawkelVertex v;
    v.SetColor(-1);
    v.Setg40(DrawkelWidthNotGiven);
    v.Setg41(DrawkelWidthNotGiven);
    const bool completo = leggiRecord([&](int codice) {
        switch (codice) {
        case 8:
            v.SetLayerNameId(NomeId());
            break;
        case 62:
            v.SetColor(Lungo());
            break;
        case 10:
            v.SetX0(Reale());
            break;
        case 20:
            v.SetY0(Reale());
            break;
        case 30:
            v.SetZ0(Reale());
            break;
        case 40:
            v.Setg40(Singolo());
            break;
        case 41:
            v.Setg41(Singolo());
            break;
        case 42:
            v.Setg42(Singolo());
            break;
        case 70:
            v.Setg70(Intero());
            break;
        case 71:
            v.Setg71(Intero());
            break;
        case 72:
            v.Setg72(Intero());
            break;
        case 73:
            v.Setg73(Intero());
            break;
        case 74:
            v.Setg74(Intero());
            break;
        case 50:
            v.Setg50(Singolo());
            break;
        case 5:
            v.SetHandleCodice(Handle());
            break;
        default:
            break;
        }
    });
    if (!completo)
        return false;
    polilinea.Vertexes().Add(v);
    return true;
}

uint64_t DxfLettore::Handle()
{
    const std::string_view t = Trim();
    for (const char c : t)
        if (static_cast<unsigned char>(c) >= 0x80)
            return DrawkelHandle::DaTesto(TestoTrim());
    return DrawkelHandle::DaByte(t);
}

DxfLettore::Fine DxfLettore::leggiEntitaIn(DrawkelCollection<DrawkelEntity>& entita, bool modoBlocco)
{
    using K = DrawkelEntityKind;
    std::shared_ptr<DrawkelEntity> corrente;
    DrawkelEntity* e = nullptr;
    K tipo = K::Other;
    // The vertices of an LWPOLYLINE go straight into its list: as many as
    // its group 90 allows (any number before it), each made at its group 10.
    DrawkelValori<DrawkelVertex>* vertici = nullptr;
    int64_t limite = -1;
    int64_t contatore = 0;
    // The groups of an entity kept as read, and whether a subclass marker was among them.
    std::unique_ptr<DrawkelGruppiLetti> letti;
    bool marcatori = false;
    // Past group 101 of an MTEXT: the embedded object's groups (AutoCAD 2018
    // repeats the position, height and widths there), not the entity's own.
    bool incorporato = false;

    auto chiudi = [&] {
        if (!corrente)
            return;
        if (tipo == K::Polyline && (e->g70() & (16 | 64))) {
            // A mesh's sizes cannot exceed the vertices it has.
            const int32_t n = e->Vertexes().Count();
            if (e->g71() > n)
                e->Setg71(int16_t(std::min(n, 32767)));
            if (e->g72() > n)
                e->Setg72(int16_t(std::min(n, 32767)));
        } else if (tipo == K::Insert) {
            if (e->g70() > kMassimoSchiera)
                e->Setg70(kMassimoSchiera);
            if (e->g71() > kMassimoSchiera)
                e->Setg71(kMassimoSchiera);
        }
        if (letti) {
            letti->Compatta();
            letti->r13 = marcatori;
            letti->geometria = DrawkelGeometriaLetta(*e);
            e->SetGruppiLetti(std::move(letti));
        }
        if (tipo != K::SeqEnd)
            entita.Add(std::move(corrente));
        corrente.reset();
        letti.reset();
        incorporato = false;
        e = nullptr;
        vertici = nullptr;
    };
    // The vertex of the last group 10 of an LWPOLYLINE, when it was kept.
    auto verticeCorrente = [&]() -> DrawkelVertex* {
        return vertici && contatore >= 1 && contatore <= vertici->Count() ? vertici->Item(int32_t(contatore)) : nullptr;
    };

    while (Gruppo()) {
        Progresso();
        if (codice_ == 0) {
            const std::string_view t = Trim();
            if (corrente && tipo == K::Polyline) {
                if (t == "VERTEX") {
                    if (!leggiVertice(*e))
                        return Fine::Dati;
                    continue;
                }
                if (t == "SEQEND") {
                    if (!leggiRecord([&](int codice) {
                            if (codice == 5 && d.DrawingVersion >= 14)
                                e->SetSeqEndHandleCodice(Handle());
                        }))
                        return Fine::Dati;
                    chiudi();
                    continue;
                }
            }
            chiudi();
            if (t == "ENDSEC") {
                if (modoBlocco)
                    Rimetti();
                return Fine::Endsec;
            }
            if (t == "ENDBLK") {
                if (modoBlocco)
                    return Fine::Endblk;
                // An ENDBLK out of place is passed over with its groups.
                if (!leggiRecord([](int) {}))
                    return Fine::Dati;
                continue;
            }
            if (!insieme_)
                insieme_ = DrawkelInsiemeEntita::Nuovo();
            corrente = insieme_->Nuova();
            e = corrente.get();
            e->SetColor(-1);
            e->SetEntityTypeId(nomiTipo_.Id(t, codifica_, false, true));
            tipo = e->Kind();
            if (TenutaComeLetta(tipo)) {
                letti = std::make_unique<DrawkelGruppiLetti>();
                marcatori = false;
            } else if (tipo == K::Insert) {
                // The scales a file leaves out are 1.
                e->Setg41(1);
                e->Setg42(1);
                e->Setg43(1);
            }
            if (tipo == K::LwPolyline) {
                vertici = &e->Vertexes();
                limite = -1;
                contatore = 0;
            }
            continue;
        }
        if (!e)
            continue;
        if (letti) {
            if (letti->gruppi.size() >= kMassimoGruppiLetti) {
                letti.reset();
            } else {
                letti->gruppi.push_back({int16_t(codice_), Testo()});
                marcatori = marcatori || codice_ == 100;
            }
        }
        if (tipo == K::MText && (incorporato || codice_ == 101)) {
            incorporato = true;
            continue;
        }

        const bool spline = tipo == K::Spline;
        switch (codice_) {
        case 1:
            if (tipo == K::Solid3D || tipo == K::Body || tipo == K::Tolerance || tipo == K::Region) {
                if (!Trim().empty()) {
                    DrawkelPD pd;
                    pd.SetProprietaryDataString(TestoTrim());
                    e->ProprietaryDatas().Add(pd);
                }
            } else {
                e->SetText(Testo());
            }
            break;
        case 310:
            if ((tipo == K::Ole2Frame || tipo == K::OleFrame) && !Trim().empty()) {
                DrawkelBinaryData bd;
                bd.SetBinaryDataLine(TestoTrim());
                e->BinaryDatas().Add(bd);
            }
            break;
        case 3:
            if (tipo == K::Solid3D || tipo == K::Body || tipo == K::Region) {
                if (!Trim().empty()) {
                    DrawkelPD pd;
                    pd.SetAdditionalLine(TestoTrim());
                    e->ProprietaryDatas().Add(pd);
                }
            } else if (tipo == K::Tolerance || tipo == K::Dimension) {
                e->SetDimensionStyle(TestoTrim());
            } else if (tipo == K::MText) {
                // The chunks join as written: a blank at a chunk's edge is text.
                e->SetAdditionalText(e->AdditionalText() + Testo());
            } else if (tipo == K::Attdef) {
                e->SetPromptString(TestoTrim());
            }
            break;
        case 2:
            if (tipo == K::Insert || tipo == K::Dimension)
                e->SetBlockName(TestoTrim());
            else if (tipo == K::Attdef || tipo == K::Attrib)
                e->SetTagString(TestoTrim());
            else if (tipo == K::Shape)
                e->SetText(TestoTrim());
            break;
        case 8:
            e->SetLayerNameId(NomeId());
            if (tipo != K::Vertex)
                assicuraLayer(e->LayerNameId());
            break;
        case 62: {
            double colore = 0;
            if (DxfNumeroIntero(valore_, colore))
                e->SetColor(LungoDa(colore));
            break;
        }
        case 6:
            e->SetLineTypeId(NomeId());
            break;
        case 38:
            e->SetElev(Reale());
            break;
        case 39:
            e->SetThickness(Reale());
            break;
        case 10:
            e->SetX0(Reale());
            if (vertici) {
                ++contatore;
                if (limite < 0 || contatore <= limite)
                    vertici->Add(DrawkelVertex()).SetX0(e->X0());
            } else if (spline) {
                e->ControlPoints().Add(DrawkelControlPoint()).SetX(e->X0());
            }
            break;
        case 20:
            e->SetY0(Reale());
            if (DrawkelVertex* v = verticeCorrente())
                v->SetY0(e->Y0());
            else if (spline && e->ControlPoint())
                e->ControlPoint()->Sety(e->Y0());
            break;
        case 30:
            e->SetZ0(Reale());
            if (DrawkelVertex* v = verticeCorrente())
                v->SetZ0(e->Z0());
            else if (spline && e->ControlPoint())
                e->ControlPoint()->Setz(e->Z0());
            break;
        case 11:
            e->SetX1(Reale());
            if (spline)
                e->FitPoints().Add(DrawkelFitPoint()).SetX(e->X1());
            break;
        case 21:
            e->SetY1(Reale());
            if (spline && e->FitPoint())
                e->FitPoint()->Sety(e->Y1());
            break;
        case 31:
            e->SetZ1(Reale());
            if (spline && e->FitPoint())
                e->FitPoint()->Setz(e->Z1());
            break;
        case 12:
            e->SetX2(Reale());
            break;
        case 22:
            e->SetY2(Reale());
            break;
        case 32:
            e->SetZ2(Reale());
            break;
        case 13:
            e->SetX3(Reale());
            break;
        case 23:
            e->SetY3(Reale());
            break;
        case 33:
            e->SetZ3(Reale());
            break;
        case 14:
            e->SetX4(Reale());
            break;
        case 24:
            e->SetY4(Reale());
            break;
        case 34:
            e->SetZ4(Reale());
            break;
        // The further definition points of a dimension (radius, angle).
        case 15:
        case 25:
        case 35:
        case 16:
        case 26:
        case 36:
            if (tipo == K::Dimension) {
                const double v = Reale();
                switch (codice_) {
                case 15: e->SetX5(v); break;
                case 25: e->SetY5(v); break;
                case 35: e->SetZ5(v); break;
                case 16: e->SetX6(v); break;
                case 26: e->SetY6(v); break;
                default: e->SetZ6(v); break;
                }
            }
            break;
        case 40:
        case 41: {
            const double w = Reale();
            if (codice_ == 40)
                e->Setg40(w);
            else
                e->Setg41(w);
            if (spline && codice_ == 40)
                e->Knots().Add(DrawkelKnot()).SetKnotValue(w);
            else if (spline)
                e->Weights().Add(DrawkelWeight()).SetWeightValue(w);
            if (DrawkelVertex* v = verticeCorrente()) {
                // A width of 0 given takes the constant width, read before.
                const double larghezza = w > 0 ? w : e->g43();
                if (larghezza > 0) {
                    if (codice_ == 40)
                        v->Setg40(SingoloDa(larghezza));
                    else
                        v->Setg41(SingoloDa(larghezza));
                }
            }
            break;
        }
        case 42:
            e->Setg42(Reale());
            if (DrawkelVertex* v = verticeCorrente())
                v->Setg42(SingoloDa(e->g42()));
            break;
        case 43:
            e->Setg43(Reale());
            break;
        case 44:
            e->Setg44(Reale());
            break;
        case 45:
            e->Setg45(Reale());
            break;
        case 50:
            e->Setg50(Reale());
            break;
        case 51:
            e->Setg51(Reale());
            break;
        case 68:
            e->Setg68(Intero());
            break;
        case 69:
            e->Setg69(Intero());
            break;
        case 70:
            e->Setg70(Intero());
            break;
        case 90:
            e->Setg90(Lungo());
            // Only an LWPOLYLINE's own count sizes its vertex list.
            if (vertici) {
                limite = std::max<int64_t>(0, e->g90());
                vertici->Clear();
                vertici->Reserve(size_t(std::min<int64_t>(limite, kRiservaVertici)));
                contatore = 0;
            }
            break;
        case 91:
            e->Setg91(Lungo());
            break;
        case 280:
            e->Setg280(Corto());
            break;
        case 281:
            e->Setg281(Corto());
            break;
        case 282:
            e->Setg282(Corto());
            break;
        case 283:
            e->Setg283(Corto());
            break;
        case 340:
            e->Setg340(TestoTrim());
            break;
        case 76:
            e->Setg76(Intero());
            break;
        case 71:
            e->Setg71(Intero());
            break;
        case 72:
            e->Setg72(Intero());
            break;
        case 73:
            e->Setg73(Intero());
            break;
        case 74:
            e->Setg74(Intero());
            break;
        case 7:
            e->SetTextStyleId(NomeEsattoId());
            break;
        case 5:
            e->SetHandleCodice(Handle());
            break;
        case 67:
            e->SetSpace(Intero());
            break;
        case 60:
            e->SetVisibility(Intero());
            break;
        case 48:
            e->SetLineTypeScale(Singolo());
            break;
        case 210:
            e->SetExtrusionX(Singolo());
            break;
        case 220:
            e->SetExtrusionY(Singolo());
            break;
        case 230:
            e->SetExtrusionZ(Singolo());
            break;
        default:
            break;
        }
    }
    // The data ended: a record still in progress is lost.
    return Fine::Dati;
}

} // namespace caldavia
