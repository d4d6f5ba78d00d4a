/*
 * Scales path and picture alike before measuring, so stored distances count fine cells until
 * distance() divides them.
 */
#include "shape_field.h"

#include <QTransform>

ShapeField::ShapeField(const QPainterPath& shape, QSize pictureSize, int supersample)
    : supersample_(supersample),
      distance_(signedDistance(coverageOf(QTransform::fromScale(supersample, supersample).map(shape),
                                          pictureSize * supersample)))
{
}
