/*
 * Carries out the record writes and status hand-overs that need more than storing a value. An
 * entity's type text also yields its kind, a layer's two switches also rewrite its flag and
 * colour, and the drawing's status reaches the sub-record collections whether they are made before
 * or after it arrives.
 */
#include "drawing/DrawkelRecords.h"

#include <QHash>

#include <cstdlib>

namespace caldavia {

DrawkelEntityKind DrawkelKindOf(const QString& entityType)
{
    // Built on the first call and shared afterwards. The keys are upper case and the match is
    // exact, so "line" gives Other; SetEntityType upper-cases before asking.
    static const QHash<QString, DrawkelEntityKind> kinds = {
        {QStringLiteral("LINE"), DrawkelEntityKind::Line},
        {QStringLiteral("POINT"), DrawkelEntityKind::Point},
        {QStringLiteral("CIRCLE"), DrawkelEntityKind::Circle},
        {QStringLiteral("ARC"), DrawkelEntityKind::Arc},
        {QStringLiteral("ELLIPSE"), DrawkelEntityKind::Ellipse},
        {QStringLiteral("TEXT"), DrawkelEntityKind::Text},
        {QStringLiteral("MTEXT"), DrawkelEntityKind::MText},
        {QStringLiteral("ATTDEF"), DrawkelEntityKind::Attdef},
        {QStringLiteral("ATTRIB"), DrawkelEntityKind::Attrib},
        {QStringLiteral("SHAPE"), DrawkelEntityKind::Shape},
        {QStringLiteral("INSERT"), DrawkelEntityKind::Insert},
        {QStringLiteral("DIMENSION"), DrawkelEntityKind::Dimension},
        {QStringLiteral("SOLID"), DrawkelEntityKind::Solid},
        {QStringLiteral("TRACE"), DrawkelEntityKind::Trace},
        {QStringLiteral("3DFACE"), DrawkelEntityKind::Face3D},
        {QStringLiteral("LWPOLYLINE"), DrawkelEntityKind::LwPolyline},
        {QStringLiteral("POLYLINE"), DrawkelEntityKind::Polyline},
        {QStringLiteral("SPLINE"), DrawkelEntityKind::Spline},
        {QStringLiteral("HATCH"), DrawkelEntityKind::Hatch},
        {QStringLiteral("IMAGE"), DrawkelEntityKind::Image},
    };
    return kinds.value(entityType, DrawkelEntityKind::Other);
}

void DrawkelEntityLists::AttachStatus(const DrawkelStatus& status)
{
    Vertexes.AttachStatus(status);
    ControlPoints.AttachStatus(status);
    FitPoints.AttachStatus(status);
    Knots.AttachStatus(status);
    Weights.AttachStatus(status);
    ProprietaryDatas.AttachStatus(status);
    BinaryDatas.AttachStatus(status);
}

void DrawkelEntity::SetEntityType(const QString& value)
{
    m_EntityType = value.toUpper();
    kind_ = DrawkelKindOf(m_EntityType);
    Touch();
}

void DrawkelEntity::AttachStatus(const DrawkelStatus& status)
{
    DrawkelRecord::AttachStatus(status);
    if (lists_)
        lists_->AttachStatus(status);
}

DrawkelEntityLists& DrawkelEntity::lists()
{
    if (!lists_) {
        lists_ = std::make_unique<DrawkelEntityLists>();
        // Lists made after the entity got its status take it here, since AttachStatus passed them
        // by while they did not exist.
        if (Status())
            lists_->AttachStatus(Status());
    }
    return *lists_;
}

void DrawkelLayer::SetFrozen(bool value)
{
    m_Frozen = value;
    // The lowest bit is added or taken away only when it differs, so the other bits stay: freezing
    // turns 64 into 65, and freezing again leaves 65.
    const bool odd = (m_Flag & 1) != 0;
    if (value && !odd)
        SetFlag(int16_t(m_Flag + 1));
    else if (!value && odd)
        SetFlag(int16_t(m_Flag - 1));
    Touch();
}

void DrawkelLayer::SetLayerOn(bool value)
{
    m_LayerOn = value;
    // Taking the magnitude first lets calls repeat: colour 7 goes to -7, and a second switch-off
    // gives -7 again, not 7. Colour 0 has no sign to carry the state.
    const int16_t magnitude = int16_t(std::abs(int(m_Color)));
    SetColor(value ? magnitude : int16_t(-magnitude));
    Touch();
}

void DrawkelLineType::AttachStatus(const DrawkelStatus& status)
{
    DrawkelRecord::AttachStatus(status);
    LineTypeElements.AttachStatus(status);
}

void DrawkelBlock::AttachStatus(const DrawkelStatus& status)
{
    DrawkelRecord::AttachStatus(status);
    Entities.AttachStatus(status);
}

} // namespace caldavia
