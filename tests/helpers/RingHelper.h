#pragma once
// What the ring computers of the helper programs share with each other and
// with the tests that read them: a display that stays at 1024 x 768, the
// screens live scoring needs, a scoring station's live scoring on the
// ring's own database, and the name each kind of message box is reported
// by.

#include "app/dialogs/Form5.h"
#include "competition/MatchState.h"
#include "platform/display/Display.h"
#include "platform/ui/Messages.h"
#include "scoring/BoutTime.h"
#include "scoring/LiveScoring.h"
#include "scoring/Skor.h"
#include "scoring/SkorbGiris.h"

#include <QString>

#include <memory>

class HelperDisplay : public DisplayBackend {
public:
    QSize currentSize() override { return {1024, 768}; }
    bool changeSize(const QSize&) override { return true; }
};

// The scoreboard, its settings dialog and the question dialog, made once
// for the process.
inline void makeScoringScreens()
{
    Skor = new TSkor;
    Skorb_giris = new TSkorb_giris;
    Form5 = new TForm5;
}

// A scoring station as the main window configures it at start-up, for its
// administrator.
inline void scoringStation(MatchState& match)
{
    match.FScoringStation = 1;
    match.FRestrictedUser = 0;
}

// Live scoring of a scoring station's administrator on `db`, with a clock
// that moves only when told, activated as the match screen activates it.
// The screens are made first (makeScoringScreens).
class HelperScoring {
public:
    HelperScoring(Database& db, LiveScoringHost& host) : m_live(db, configured(m_match), host, m_time)
    {
        m_live.activate();
    }
    LiveScoring& live() { return m_live; }

private:
    static MatchState& configured(MatchState& match)
    {
        scoringStation(match);
        return match;
    }
    MatchState m_match;
    std::shared_ptr<ManualTimeSource> m_time = std::make_shared<ManualTimeSource>();
    LiveScoring m_live;
};

// "error", "warning", "question", "info", "chooser".
inline QString uiKindName(UiRequest::Kind kind)
{
    switch (kind) {
    case UiRequest::Error:
        return "error";
    case UiRequest::Warning:
        return "warning";
    case UiRequest::Question:
        return "question";
    case UiRequest::Info:
        return "info";
    default:
        return "chooser";
    }
}
