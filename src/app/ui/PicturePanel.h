#pragma once

#include <QFrame>

class QLabel;

// The main window's three picture buttons ("picturePanel"): each a front panel P1F..P3F
// filled by a picture imgP1..imgP3, over a back panel P1B..P3B that shows as a shadow.
// Pressing a picture sinks its front panel 4 pixels; releasing it raises it again.
class PicturePanel : public QFrame
{
    Q_OBJECT

public:
    static constexpr int PanelWidth = 864;
    static constexpr int PanelHeight = 371;
    static const QColor NormalColor; // clBtnHighlight
    static const QColor PressedColor; // clInfoBk
    static const QColor ShadowColor; // clAppWorkSpace

    explicit PicturePanel(QWidget *parent = nullptr);

    QFrame *frontPanel(int tag) const;
    QLabel *picture(int tag) const;

signals:
    // The left button was released over picture 1, 2 or 3. The front panel is raised
    // again only after the connected command has returned.
    void pictureClicked(int tag);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void setFrontColor(int tag, const QColor &color);

    QFrame *m_front[3] = {};
    QLabel *m_pictures[3] = {};
    bool m_pressed[3] = {};
};
