#pragma once

class QColor;
class QPainter;
class QRect;

// Fills a frame of this width just inside 'outside', in whole pixels at any
// screen scale: what a control shows while it has the keyboard focus.
void paintFocusFrame(QPainter& painter, const QRect& outside, int width, const QColor& colour);
