#include "services/UpdateManager.h"

#include <chrono>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"
#include "platform/system/SystemServices.h"

namespace stuntway::game {

namespace {

using namespace std::chrono;

int DayNumber(CalendarDate date) {
    // Dividing by the ticks in a day gives one running count, so dates on either side of a month's
    // or year's end still subtract to the days between them.
    return static_cast<int>(TicksAt(date) / (kTicksPerSecond * 86'400));
}

unsigned LastDayOf(int yearNumber, unsigned monthNumber) {
    return static_cast<unsigned>((year{yearNumber} / month{monthNumber} / last).day());
}

// Stored files from before the download day was kept know only the day of the month: the last
// download was on the latest such day up to today (0 standing for the last day of the month
// before).
int LegacyDaysSince(int storedDay, CalendarDate today) {
    if (storedDay <= 0) return static_cast<int>(today.day);
    // No month has such a day (a damaged file): the search back for its month would never end.
    // Due now, which writes the day afresh.
    if (storedDay > 31) {
        Log().warn("[promotion] the stored download day {} is no day of a month; downloading now", storedDay);
        return std::numeric_limits<int>::max();
    }
    if (static_cast<unsigned>(storedDay) <= today.day) return static_cast<int>(today.day) - storedDay;
    year_month month = year{today.year} / std::chrono::month{today.month};
    do {
        month -= std::chrono::months{1};
    } while (LastDayOf(static_cast<int>(month.year()), static_cast<unsigned>(month.month())) <
             static_cast<unsigned>(storedDay));
    const sys_days then{month / std::chrono::day{static_cast<unsigned>(storedDay)}};
    const sys_days now{year{today.year} / std::chrono::month{today.month} / std::chrono::day{today.day}};
    return static_cast<int>((now - then).count());
}

}  // namespace

void UpdateManager::CheckForDayUpdate() {
    const CalendarDate today = SystemServices::Current().Clock().Today();
    date = static_cast<int>(today.day);
    month = static_cast<int>(today.month);
    today_ = DayNumber(today);
    StoredSettings& settings = StoredSettings::Main();
    // Without a counter there is no earlier download to measure from: this run only starts the
    // count, and the event is not fired.
    if (!settings.HasKey(kDailyCounterKey)) {
        settings.SetInt(kDailyCounterKey, 0);
        settings.SetInt(kWeeklyUpdateKey, date);
        RememberDownloadDay();
        return;
    }
    // Comes before the check because the count by day of the month reads the value that this may
    // set to 0.
    CheckMonthChange();
    CheckForUpdate();
}

void UpdateManager::CheckMonthChange() {
    StoredSettings& settings = StoredSettings::Main();
    const int stored = settings.GetInt(kWeeklyUpdateKey);
    bool monthsLastDay = false;
    switch (month) {
        case 4: case 6: case 9: case 11:
            monthsLastDay = stored == 30;
            break;
        case 2:
            monthsLastDay = stored == 28 || stored == 29;
            break;
        default:
            monthsLastDay = stored == 31;
    }
    if (monthsLastDay) settings.SetInt(kWeeklyUpdateKey, 0);
}

void UpdateManager::CheckForUpdate() {
    if (DaysSinceLastDownload() < kDaysBetweenDownloads) return;
    RedownloadFile();
    StoredSettings::Main().SetInt(kWeeklyUpdateKey, date);
    RememberDownloadDay();
}

void UpdateManager::RedownloadFile() {
    redownload.Invoke();
    UpdateDailyCounter();
}

void UpdateManager::UpdateDailyCounter() {
    StoredSettings& settings = StoredSettings::Main();
    // The counter runs from 0 to 6 and then starts over.
    settings.SetInt(kDailyCounterKey, (settings.GetInt(kDailyCounterKey) + 1) % 7);
    settings.Save();
}

int UpdateManager::DaysSinceLastDownload() {
    const StoredSettings& settings = StoredSettings::Main();
    // Without a stored day number only the day of the month is known. The next due download writes
    // the number, and later checks go by it.
    if (!settings.HasKey(kLastDownloadDayKey)) {
        const CalendarDate today = SystemServices::Current().Clock().Today();
        return LegacyDaysSince(settings.GetInt(kWeeklyUpdateKey), today);
    }
    const int days = today_ - settings.GetInt(kLastDownloadDayKey);
    if (days < 0) {
        // The clock was set back: count from today rather than wait for the clock to catch up.
        Log().warn("[promotion] the last bundle download lies ahead of the clock; counting from today");
        StoredSettings::Main().SetInt(kLastDownloadDayKey, today_);
        return 0;
    }
    return days;
}

void UpdateManager::RememberDownloadDay() {
    StoredSettings::Main().SetInt(kLastDownloadDayKey, today_);
}

}  // namespace stuntway::game
