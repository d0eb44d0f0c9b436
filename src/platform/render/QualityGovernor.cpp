/*
 * Frame times collect in window_ until it is full; Judge() then reduces them to one slow-frame
 * time, settles the level and empties the window. While settling_ counts down, judged frames are
 * dropped instead of collected. Restart() discards a part-filled window but keeps the level and
 * picked_, so a new scene does not repeat the first pick.
 */
#include "platform/render/QualityGovernor.h"

#include <algorithm>

namespace stuntway {

QualityGovernor::QualityGovernor(QualityLevel start, QualityGovernorSettings settings)
    : settings_(settings), level_(start), settling_(settings.settleFrames) {
    window_.reserve(static_cast<std::size_t>(std::max(1, settings_.windowFrames)));
}

double QualityGovernor::RelativeCost(QualityLevel level) {
    switch (level) {
        case QualityLevel::Low: return 0.3;
        case QualityLevel::Medium: return 0.55;
        case QualityLevel::High: break;
    }
    return 1.0;
}

void QualityGovernor::Restart() {
    settling_ = settings_.settleFrames;
    window_.clear();
}

void QualityGovernor::OnFrame(double workSeconds, bool judged) {
    if (!judged) return;
    if (settling_ > 0) {
        --settling_;
        return;
    }
    window_.push_back(workSeconds);
    if (static_cast<int>(window_.size()) >= settings_.windowFrames) Judge();
}

void QualityGovernor::Judge() {
    // Scaling size - 1 keeps the index in range for a share of 1. With 120 frames and 0.9 it is
    // 107, leaving 12 frames at or above it.
    const auto rank = static_cast<std::ptrdiff_t>(static_cast<double>(window_.size() - 1) * settings_.fitShare);
    std::nth_element(window_.begin(), window_.begin() + rank, window_.end());
    const double slow = window_[static_cast<std::size_t>(rank)];
    lastSlow_ = slow;
    const QualityLevel before = level_;
    if (!picked_) {
        // The highest level whose predicted slow frame fits; the lowest when none does.
        picked_ = true;
        level_ = kLowestQuality;
        for (QualityLevel l : {QualityLevel::High, QualityLevel::Medium}) {
            // Dividing by the old level's cost converts the measurement: 0.025 s at High predicts
            // 0.01375 s at Medium, which fits 0.015.
            if (slow * RelativeCost(l) / RelativeCost(before) <= settings_.budgetSeconds) {
                level_ = l;
                break;
            }
        }
    } else if (slow > settings_.budgetSeconds && level_ != kLowestQuality) {
        level_ = static_cast<QualityLevel>(static_cast<int>(level_) - 1);
    }
    window_.clear();
    if (level_ != before) settling_ = settings_.settleFrames;
}

}  // namespace stuntway
