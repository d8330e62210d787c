// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

namespace sothmira {

class ClickLabel;

// The seven information windows, under their window names.
enum class InfoWindowId { Credits, Faq, History, ProblemAnalysis, Contents, Installation, Help };
inline constexpr std::array<InfoWindowId, 7> AllInfoWindows{
    InfoWindowId::Credits,  InfoWindowId::Faq,          InfoWindowId::History, InfoWindowId::ProblemAnalysis,
    InfoWindowId::Contents, InfoWindowId::Installation, InfoWindowId::Help,
};

[[nodiscard]] QString infoWindowName(InfoWindowId id);

// A small black window of fixed texts. A click anywhere on it, on one of
// its labels or on its close button closes it, and closing destroys it.
class InfoWindow : public QWidget {
    Q_OBJECT
public:
    explicit InfoWindow(InfoWindowId id);

    [[nodiscard]] InfoWindowId id() const { return m_id; }
    [[nodiscard]] ClickLabel *label(int number) const;

    void closeOnClick();
    void labelClicked(int labelNumber);

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    // A new language: the texts again, in it.
    void changeEvent(QEvent *event) override;

private:
    InfoWindowId m_id;
};

// Keeps at most one window of each kind: choosing one that is open shows
// that same window again.
class InfoWindows : public QObject {
    Q_OBJECT
public:
    explicit InfoWindows(QObject *parent = nullptr);
    ~InfoWindows() override;

    // Makes the window when it is not open, centred on the screen, and
    // shows it in front, without blocking any other window.
    InfoWindow *show(InfoWindowId id);
    // Closes the window if it is open; one that is not open is skipped.
    void close(InfoWindowId id);
    // The open window of that kind, or null.
    [[nodiscard]] InfoWindow *window(InfoWindowId id) const;

private:
    std::array<QPointer<InfoWindow>, AllInfoWindows.size()> m_windows;
};

} // namespace sothmira
