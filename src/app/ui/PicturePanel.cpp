/*
 * Builds the three picture buttons of the main panel from a fixed table of rectangles, painting
 * their pictures with QPainter at construction. Each button is a shadow frame under a front frame
 * that holds a label. The panel installs itself as the event filter of every label and finds the
 * button through the label's "tag" property. On press it shifts the front frame 4 pixels and tints
 * it; on release it restores the frame and may emit pictureClicked. m_pressed keeps press and
 * release paired for each button.
 */
#include "app/ui/PicturePanel.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

const QColor PicturePanel::NormalColor(255, 255, 255);
const QColor PicturePanel::PressedColor(255, 255, 225);
const QColor PicturePanel::ShadowColor(171, 171, 171);

namespace {

// front is the clickable face and the picture size; back is the shadow frame, placed further right
// and lower so it shows past the face; caption and tint feed drawPicture.
struct ButtonGeometry
{
    QRect front;
    QRect back;
    QString caption;
    QColor tint;
};

// Index i serves tag i + 1. For example, button 1's face starts at x 17 and its shadow at x 24, so
// a 7-pixel strip of shadow shows on the right.
const ButtonGeometry Buttons[3] = {
    { QRect(17, 73, 252, 219), QRect(24, 77, 252, 225), QStringLiteral("Φορολογούμενοι"), QColor(46, 104, 166) },
    { QRect(281, 73, 252, 219), QRect(288, 80, 252, 225), QStringLiteral("Ανάλωση κεφαλαίου"), QColor(40, 130, 80) },
    { QRect(553, 73, 252, 219), QRect(560, 80, 252, 225), QStringLiteral("Έλεγχος νέας έκδοσης"), QColor(160, 90, 30) },
};

// The pictures are drawn here rather than shipped as bitmaps.
QPixmap drawPicture(const ButtonGeometry &button, int tag)
{
    // The pixmap is the size of the face, so the label that shows it fills the front frame
    // exactly. The rounded rectangle is inset 6 pixels on each side, leaving the frame's own fill
    // as a border.
    QPixmap pixmap(button.front.size());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, pixmap.height());
    gradient.setColorAt(0, button.tint.lighter(170));
    gradient.setColorAt(1, button.tint);
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(6, 6, pixmap.width() - 12, pixmap.height() - 12), 12, 12);

    painter.setPen(QPen(Qt::white, 4));
    painter.setBrush(Qt::NoBrush);
    const QRectF icon(pixmap.width() / 2.0 - 40, 30, 80, 80);
    // The tag picks the icon. Tag 1 draws a circle over a half arc. Tag 2 draws four bars 20
    // pixels apart whose heights grow 20, 38, 56 and 74. Any other tag draws an open circle with a
    // line from its centre.
    if (tag == 1) {
        painter.drawEllipse(QRectF(icon.center().x() - 18, icon.top(), 36, 36));
        painter.drawArc(QRectF(icon.left(), icon.top() + 42, 80, 70), 0, 180 * 16);
    } else if (tag == 2) {
        for (int i = 0; i < 4; ++i)
            painter.drawRect(QRectF(icon.left() + i * 20, icon.bottom() - 20 - i * 18, 14, 20 + i * 18));
    } else {
        painter.drawArc(icon, 30 * 16, 300 * 16);
        painter.drawLine(icon.center(), QPointF(icon.right(), icon.top() + 10));
    }

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(8, 130, pixmap.width() - 16, 70), Qt::AlignCenter | Qt::TextWordWrap, button.caption);
    return pixmap;
}

// Without autoFillBackground a plain QFrame does not paint its Window colour, and the palette
// change would not show.
void fill(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

PicturePanel::PicturePanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("picturePanel"));
    setFixedSize(PanelWidth, PanelHeight);
    setMouseTracking(true);

    for (int i = 0; i < 3; ++i) {
        const int tag = i + 1;
        // Each back frame is created before its front; later siblings stack on top, so every face
        // covers its shadow.
        auto *back = new QFrame(this);
        back->setObjectName(QStringLiteral("P%1B").arg(tag));
        back->setGeometry(Buttons[i].back);
        fill(back, ShadowColor);

        auto *front = new QFrame(this);
        front->setObjectName(QStringLiteral("P%1F").arg(tag));
        front->setGeometry(Buttons[i].front);
        // The same tag on the frame and the label lets eventFilter map a watched object back to
        // its slot; only the labels are watched.
        front->setProperty("tag", tag);
        fill(front, NormalColor);

        auto *picture = new QLabel(front);
        picture->setObjectName(QStringLiteral("imgP%1").arg(tag));
        picture->setProperty("tag", tag);
        picture->setGeometry(0, 0, front->width(), front->height());
        picture->setPixmap(drawPicture(Buttons[i], tag));
        picture->setCursor(Qt::PointingHandCursor);
        picture->setMouseTracking(true);
        picture->installEventFilter(this);

        m_front[i] = front;
        m_pictures[i] = picture;
    }
}

// Tags outside 1 to 3 give null, here and in picture().
QFrame *PicturePanel::frontPanel(int tag) const
{
    return tag >= 1 && tag <= 3 ? m_front[tag - 1] : nullptr;
}

QLabel *PicturePanel::picture(int tag) const
{
    return tag >= 1 && tag <= 3 ? m_pictures[tag - 1] : nullptr;
}

// Callers pass a tag already known to be 1 to 3.
void PicturePanel::setFrontColor(int tag, const QColor &color)
{
    fill(m_front[tag - 1], color);
}

// Objects without a tag from 1 to 3 go to the base filter unchanged.
bool PicturePanel::eventFilter(QObject *watched, QEvent *event)
{
    const int tag = watched->property("tag").toInt();
    if (tag < 1 || tag > 3)
        return QFrame::eventFilter(watched, event);
    QFrame *front = m_front[tag - 1];

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The guard keeps a second press, such as another mouse button while one is held, from
        // moving the face a further 4 pixels.
        if (!m_pressed[tag - 1]) {
            m_pressed[tag - 1] = true;
            front->move(front->pos() + QPoint(4, 4));
            setFrontColor(tag, PressedColor);
        }
        return true;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A release with no recorded press is swallowed, so the face is never raised above its
        // resting place.
        if (!m_pressed[tag - 1])
            return true;
        // A release outside the picture, after dragging away, cancels the click but still raises
        // the face. The signal is emitted before the face is raised, so a connected command, such
        // as a modal window, runs while the button still looks pressed.
        const bool inside = m_pictures[tag - 1]->rect().contains(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && inside)
            emit pictureClicked(tag);
        m_pressed[tag - 1] = false;
        front->move(front->pos() - QPoint(4, 4));
        setFrontColor(tag, NormalColor);
        return true;
    }
    // Returning false lets the label see the move too. Resetting the colour here also clears the
    // pressed tint while the button is held.
    case QEvent::MouseMove:
        setFrontColor(tag, NormalColor);
        return false;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

// Movement over the panel outside every picture restores all three faces to the normal colour.
void PicturePanel::mouseMoveEvent(QMouseEvent *event)
{
    for (int tag = 1; tag <= 3; ++tag)
        setFrontColor(tag, NormalColor);
    QFrame::mouseMoveEvent(event);
}
