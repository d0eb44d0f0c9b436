#pragma once
// Decides from the calendar when the cross-promotion bundle is due to be downloaded again: a
// week or more after the last download. Sits on the long-lived downloader's object; what a due
// check does is bound to `redownload` in the scene.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/SceneEvent.h"

namespace stuntway::game {

class UpdateManager : public Component {
public:
    static constexpr std::string_view kWeeklyUpdateKey = "weeklyUpdate";
    static constexpr std::string_view kDailyCounterKey = "DailyCounter";
    /// The day (counted from 0001-01-01) of the last download check that downloaded.
    static constexpr std::string_view kLastDownloadDayKey = "LastBundleDownloadDay";
    /// Whole days from one download to the next.
    static constexpr int kDaysBetweenDownloads = 7;

    SceneEvent<> redownload;

    /// The check made whenever the downloader finds the bundle already there.
    void CheckForDayUpdate();
    /// Sets "weeklyUpdate" back to 0 when it holds the last day of the current month (28 or 29
    /// in February), as stored files have it.
    void CheckMonthChange();
    /// Downloads again when the last download is a week old or more.
    void CheckForUpdate();
    void RedownloadFile();
    void UpdateDailyCounter();

private:
    /// Whole days since the last download, on the local calendar.
    int DaysSinceLastDownload();
    void RememberDownloadDay();

    int date = 0;
    int month = 0;
    int today_ = 0;  // today's day number
};

}  // namespace stuntway::game
