#include "image/jpeg/jpeg_scan_budget.h"

namespace orvane {

JpegScanBudget::JpegScanBudget(uint64_t fileBytes, bool countBlocks)
    : fileBytes_(fileBytes), countBlocks_(countBlocks) {}

std::string JpegScanBudget::Spend(uint64_t blocks) {
    ++scans_;
    blocks_ += blocks;
    if (scans_ > kMaxJpegScans) return "the file has more than " + std::to_string(kMaxJpegScans) + " scans";
    if (countBlocks_ && blocks_ > kMaxBlocksPerByte * fileBytes_)
        return "the scans cover more blocks than a file of " + std::to_string(fileBytes_) + " bytes can code";
    return {};
}

}  // namespace orvane
