/*
 * Arranges pictures in rows on a sheet of fixed width, then paints each with its name above it.
 * The layout runs first because it yields the height the sheet is created with.
 */
#include "contact_sheet.h"

#include "fonts.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kSheetWidth = 1240;
constexpr int kGap = 16;
constexpr int kLabelHeight = 18;
const QColor kNeutralGrey(128, 128, 128);

struct Placed {
    // Points into the caller's vector, which must outlive the layout.
    const NamedPicture* picture;
    QPoint at;
};

// Left to right, wrapping to a new row when a picture would not fit.
std::vector<Placed> flowLayout(const std::vector<NamedPicture>& pictures, int& height)
{
    std::vector<Placed> placed;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const NamedPicture& picture : pictures) {
        const QSize size = picture.image.size();
        // The first picture of a row is placed even when it is too wide, so no row is left empty.
        if (x > kGap && x + size.width() + kGap > kSheetWidth) {
            x = kGap;
            y += rowHeight + kLabelHeight + kGap;
            rowHeight = 0;
        }
        placed.push_back({&picture, QPoint(x, y + kLabelHeight)});
        // A narrow picture still takes up 120 pixels, to give its label room.
        x += std::max(size.width(), 120) + kGap;
        rowHeight = std::max(rowHeight, size.height());
    }
    // Closes the last row: a single row 91 high gives 141, no pictures at all give 50.
    height = y + rowHeight + kLabelHeight + kGap;
    return placed;
}

} // namespace

QImage drawContactSheet(const std::vector<NamedPicture>& pictures)
{
    int height = 0;
    const std::vector<Placed> placed = flowLayout(pictures, height);
    QImage sheet(kSheetWidth, height, QImage::Format_RGB888);
    sheet.fill(kNeutralGrey);
    QPainter painter(&sheet);
    QFont font = requireFont("DejaVu Sans");
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(250, 250, 250));
    for (const Placed& item : placed) {
        painter.drawText(QPoint(item.at.x(), item.at.y() - 5), item.picture->name);
        painter.drawImage(item.at, item.picture->image);
    }
    return sheet;
}
