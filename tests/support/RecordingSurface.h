#pragma once

#include "DrawingSurface.h"

#include <QString>
#include <QStringList>

// A drawing surface that writes down every operation it is given, one line
// each, such as "Line(-10,0,10,0)" or "SetFillColor(#ff0000)".
class RecordingSurface final : public DrawingSurface {
public:
    void Clear() override { log << "Clear"; }
    void Line(float x1, float y1, float x2, float y2) override {
        log << QStringLiteral("Line(%1,%2,%3,%4)").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    void Circle(float cx, float cy, float r) override {
        log << QStringLiteral("Circle(%1,%2,%3)").arg(cx).arg(cy).arg(r);
    }
    void SetDrawWidth(int pixels) override {
        log << QStringLiteral("SetDrawWidth(%1)").arg(pixels);
    }
    void SetForeColor(QColor color) override { log << "SetForeColor(" + color.name() + ")"; }
    void SetFillColor(QColor color) override { log << "SetFillColor(" + color.name() + ")"; }
    void SetFillStyle(FillStyle style) override {
        log << (style == FillStyle::Solid ? "SetFillStyle(Solid)" : "SetFillStyle(Transparent)");
    }

    QStringList log;
};
