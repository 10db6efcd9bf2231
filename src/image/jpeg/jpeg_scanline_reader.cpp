#include "image/jpeg/jpeg_scanline_reader.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <jerror.h>

#include "image/exif_orientation.h"
#include "image/jpeg/jpeg_marker_walk.h"
#include "image/jpeg/jpeg_parallel_scans.h"
#include "image/jpeg/jpeg_progressive_layout.h"
#include "image/jpeg/jpeg_scan_budget.h"
#include "image/picture_size.h"
#include "base/error.h"
#include "base/file_io.h"
#include "base/file_stream.h"
#include "base/thread_count.h"
#include "image/picture_error.h"

namespace orvane {
namespace {

// libjpeg reports fatal errors through error_exit, which must not return.
// Ours keeps the formatted message and jumps back to the setjmp of the
// current step. The steps below hold no C++ objects, so the jump skips no
// destructor.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void ExitWithMessage(j_common_ptr info) {
    ErrorManager& manager = *reinterpret_cast<ErrorManager*>(info->err);
    manager.base.format_message(info, manager.message);
    std::longjmp(manager.jump, 1);
}

// Holds libjpeg, decoding alone, to the budget of the file's scans: it is
// called before each step of reading the input, the first step of a scan
// included, so a scan over the budget is refused before any of it is
// decoded.
struct ScanMonitor {
    jpeg_progress_mgr base{};
    JpegScanBudget budget{0, false};
    int scansCounted = 0;
};

// The blocks the scan being read codes; one component's scan has one block
// an MCU.
uint64_t BlocksInCurrentScan(const jpeg_decompress_struct& info) {
    return uint64_t(info.MCUs_per_row) * uint64_t(info.MCU_rows_in_scan) * uint64_t(info.blocks_in_MCU);
}

// Counts the scan just begun; false, with the reason kept as the error's
// message, when it goes over the budget.
bool CountScan(ScanMonitor& monitor, const jpeg_decompress_struct& info, ErrorManager& errors) {
    const std::string refusal = monitor.budget.Spend(BlocksInCurrentScan(info));
    if (refusal.empty()) return true;
    const size_t length = std::min(refusal.size(), sizeof errors.message - 1);
    refusal.copy(errors.message, length);
    errors.message[length] = '\0';
    return false;
}

// Counts each scan once, as it begins; one over the budget fails the
// current step as libjpeg's errors do (this frame holds no C++ object the
// jump would skip).
void MonitorScans(j_common_ptr common) {
    const auto info = reinterpret_cast<j_decompress_ptr>(common);
    ScanMonitor& monitor = *reinterpret_cast<ScanMonitor*>(info->progress);
    if (monitor.scansCounted == info->input_scan_number) return;
    monitor.scansCounted = info->input_scan_number;
    ErrorManager& errors = *reinterpret_cast<ErrorManager*>(info->err);
    if (!CountScan(monitor, *info, errors)) std::longjmp(errors.jump, 1);
}

// Level -1 is a warning about corrupt data. A file that ends early, or scan
// data that stops at a marker before the last pixel, is only a warning to
// libjpeg, which fills the missing pixels with grey; we refuse both (and so a
// file of a few bytes declaring a huge picture fails at once rather than
// after decoding all of it). Other warnings (stray bytes between markers and
// the like) are tolerated.
void EmitMessage(j_common_ptr info, int level) {
    const int code = info->err->msg_code;
    if (level == -1 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) ExitWithMessage(info);
    if (level < 0) ++info->err->num_warnings;
}

void OutputNothing(j_common_ptr) {}

// What libjpeg is asked to give for the colour space stored in the file.
J_COLOR_SPACE OutputSpaceFor(J_COLOR_SPACE stored) {
    switch (stored) {
        case JCS_GRAYSCALE: return JCS_GRAYSCALE;
        case JCS_CMYK:
        case JCS_YCCK: return JCS_CMYK;
        default: return JCS_EXT_BGR;
    }
}

// Turns one row of CMYK samples into blue, green, red. Adobe's programs
// store CMYK inverted (255 = no ink) and mark their files with an Adobe
// marker; a plain CMYK file stores the ink itself (0 = no ink). With the
// inverted values C', M', Y', K' (plain values first turned into 255 - x):
//     R = C' x K' / 255,  G = M' x K' / 255,  B = Y' x K' / 255,
// each rounded to the nearest integer.
void CmykRowToBgr(const JSAMPLE* cmyk, uint8_t* bgr, JDIMENSION width, bool inverted) {
    const unsigned flip = inverted ? 0 : 255;
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const unsigned k = cmyk[3] ^ flip;
        bgr[0] = uint8_t(((cmyk[2] ^ flip) * k + 127) / 255);
        bgr[1] = uint8_t(((cmyk[1] ^ flip) * k + 127) / 255);
        bgr[2] = uint8_t(((cmyk[0] ^ flip) * k + 127) / 255);
    }
}

// Feeds libjpeg from a file in blocks. At the end of the file it does what
// libjpeg's own sources do: warn (which we turn into an error) and give a
// fake end-of-image marker.
struct FileSource {
    explicit FileSource(FileStream opened) : file(std::move(opened)) {}

    jpeg_source_mgr base{};
    FileStream file;
    uint64_t size = 0;       // bytes the file held when it was opened
    uint64_t remaining = 0;  // of those, not yet read
    bool readFailed = false;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(size_t(1) << 16);
};

FileSource& SourceOf(j_decompress_ptr info) { return *reinterpret_cast<FileSource*>(info->src); }

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info) {
    FileSource& source = SourceOf(info);
    const size_t wanted = size_t(std::min<uint64_t>(source.buffer.size(), source.remaining));
    size_t got = 0;
    if (wanted > 0) {
        // Read at its offset: the scan walk reads the same file meanwhile.
        // libjpeg's C code between here and the caller passes no exception.
        try {
            got = source.file.ReadAt(source.size - source.remaining, source.buffer.data(), wanted);
        } catch (const std::exception&) {
            got = 0;
        }
        if (got < wanted) source.readFailed = true;
        source.remaining -= got;
    }
    if (got == 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        source.buffer[0] = 0xFF;
        source.buffer[1] = JPEG_EOI;
        got = 2;
    }
    source.base.next_input_byte = source.buffer.data();
    source.base.bytes_in_buffer = got;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
    jpeg_source_mgr& base = *info->src;
    while (count > long(base.bytes_in_buffer)) {
        count -= long(base.bytes_in_buffer);
        FillInputBuffer(info);
    }
    if (count > 0) {
        base.next_input_byte += count;
        base.bytes_in_buffer -= size_t(count);
    }
}

}  // namespace

struct JpegReaderState {
    ErrorManager errors;
    // Zeroed so that destroying it is safe even if creating it failed early.
    jpeg_decompress_struct info{};
    bool created = false;
    // A progressive file whose scans were decoded by our threads: libjpeg
    // makes its rows from the coefficients through this second object.
    jpeg_decompress_struct coefficients{};
    bool coefficientsCreated = false;
    std::vector<uint8_t> standIn;
    jvirt_barray_ptr* arrays = nullptr;  // the coefficients, lent by libjpeg
    // The object the rows come from.
    jpeg_decompress_struct* output = &info;
    JSAMPARRAY cmykRow = nullptr;  // freed by libjpeg with the image
    std::span<const uint8_t> memory;
    std::unique_ptr<FileSource> file;
    std::string path;
    int scanThreads = ThreadsToUse();  // no more than the file has scans
    ScanMonitor monitor;
    // 1, 2, 4 or 8: libjpeg makes the rows at that fraction of the size
    // from the coefficients, without the full-size rows ever being made.
    int scaleDenominator = 1;

    JpegReaderState() {
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = ExitWithMessage;
        errors.base.emit_message = EmitMessage;
        errors.base.output_message = OutputNothing;
        coefficients.err = &errors.base;
    }
    ~JpegReaderState() {
        DropCoefficients();
        if (created) jpeg_destroy_decompress(&info);
    }
    void DropCoefficients() {
        if (coefficientsCreated) jpeg_destroy_decompress(&coefficients);
        coefficientsCreated = false;
        output = &info;
        cmykRow = nullptr;
        arrays = nullptr;
        standIn = {};
    }
    [[noreturn]] void Fail() const { throw Error(std::string("JPEG error: ") + errors.message); }
};

namespace {

bool ReadHeader(JpegReaderState& state) {
    jpeg_decompress_struct* info = &state.info;
    if (setjmp(state.errors.jump)) return false;
    jpeg_create_decompress(info);
    state.created = true;
    if (state.file) {
        jpeg_source_mgr& source = state.file->base;
        source.init_source = InitSource;
        source.fill_input_buffer = FillInputBuffer;
        source.skip_input_data = SkipInputData;
        source.resync_to_restart = jpeg_resync_to_restart;
        source.term_source = TermSource;
        info->src = &source;
    } else {
        jpeg_mem_src(info, state.memory.data(), static_cast<unsigned long>(state.memory.size()));
    }
    // Kept for the Exif orientation; a segment holds at most 65,533 bytes.
    jpeg_save_markers(info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(info, TRUE);
    return true;
}

uint64_t FileBytes(const JpegReaderState& state) { return state.file ? state.file->size : state.memory.size(); }

// The blocks the scans cover are counted for Huffman-coded progressive
// files (see JpegScanBudget); the number of scans for every file.
JpegScanBudget ScanBudgetFor(const JpegReaderState& state) {
    const jpeg_decompress_struct& info = state.info;
    return JpegScanBudget(FileBytes(state), info.progressive_mode && !info.arith_code);
}

void InstallScanMonitor(JpegReaderState& state) {
    jpeg_decompress_struct& info = state.info;
    state.monitor.budget = ScanBudgetFor(state);
    state.monitor.base.progress_monitor = MonitorScans;
    info.progress = &state.monitor.base;
}

// The size of the rows at a scale of 1 / denominator, as libjpeg rounds it.
JDIMENSION ScaledSide(JDIMENSION side, int denominator) {
    return JDIMENSION((uint64_t(side) + unsigned(denominator) - 1) / unsigned(denominator));
}

// The output always matches the header at the scale asked for; checked all
// the same, since a mismatch would write past the caller's rows.
void PrepareOutput(JpegReaderState& state, jpeg_decompress_struct* info) {
    const int components = info->out_color_space == JCS_CMYK ? 3 : info->output_components;
    const int expected = info->out_color_space == JCS_GRAYSCALE ? 1 : 3;
    const int denominator = state.scaleDenominator;
    if (info->output_width != ScaledSide(info->image_width, denominator) ||
        info->output_height != ScaledSide(info->image_height, denominator) || components != expected)
        ERREXIT(info, JERR_NOTIMPL);
    if (info->out_color_space == JCS_CMYK)
        state.cmykRow = info->mem->alloc_sarray(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                info->output_width * 4, 1);
}

void AskScale(const JpegReaderState& state, jpeg_decompress_struct* info) {
    info->scale_num = 1;
    info->scale_denom = unsigned(state.scaleDenominator);
}

bool StartDecompress(JpegReaderState& state) {
    if (setjmp(state.errors.jump)) return false;
    AskScale(state, &state.info);
    jpeg_start_decompress(&state.info);
    PrepareOutput(state, &state.info);
    return true;
}

bool ReadScanlines(JpegReaderState& state, uint8_t* const* rows, int count) {
    jpeg_decompress_struct* info = state.output;
    if (setjmp(state.errors.jump)) return false;
    int done = 0;
    while (done < count) {
        if (state.cmykRow) {
            jpeg_read_scanlines(info, state.cmykRow, 1);
            CmykRowToBgr(state.cmykRow[0], rows[done], info->output_width, info->saw_Adobe_marker);
            ++done;
        } else {
            done += int(jpeg_read_scanlines(info, const_cast<JSAMPARRAY>(rows + done), JDIMENSION(count - done)));
        }
    }
    return true;
}

bool FinishDecompress(JpegReaderState& state) {
    if (setjmp(state.errors.jump)) return false;
    if (state.output != &state.info) jpeg_finish_output(state.output);
    jpeg_finish_decompress(state.output);
    return true;
}

// A progressive file's scans are decoded by our threads, but its rows are
// still made by libjpeg, from the coefficients, so that they are libjpeg's
// to the last bit. libjpeg is handed the file's header followed by stand-in
// scans that send every coefficient of every component as zero: reading
// them in buffered-image mode makes it clear its coefficient arrays (a row
// of MCUs at a time, in the first scan, which our threads follow down the
// picture) and count every coefficient as complete, so that it smooths no
// block, as for the whole file. Our threads fill the arrays, which libjpeg
// lends through jpeg_read_coefficients, and libjpeg makes the rows from
// them in its output pass.

int BlocksInMcu(const ProgressiveJpegLayout& layout) {
    int blocks = 0;
    for (const JpegComponentLayout& component : layout.components) blocks += component.h * component.v;
    return blocks;
}

std::vector<uint8_t> StandInFile(std::span<const uint8_t> header, const ProgressiveJpegLayout& layout) {
    std::vector<uint8_t> file(header.begin(), header.end());
    auto put = [&](std::initializer_list<uint8_t> bytes) { file.insert(file.end(), bytes); };
    // One bit a block, code 0, whatever the scan's order of blocks.
    auto putBits = [&](size_t bits) { file.insert(file.end(), (bits + 7) / 8, 0); };
    // DC and AC table 0: the single code 0, for a difference of 0 and for
    // the end of the band.
    put({0xFF, 0xC4, 0x00, 2 + 2 * 17 + 2});
    for (uint8_t table : {uint8_t(0x00), uint8_t(0x10)}) {
        put({table, 1});
        file.insert(file.end(), 15, 0);
        put({0});
    }
    const auto count = uint8_t(layout.components.size());
    put({0xFF, 0xDA, 0x00, uint8_t(6 + 2 * count), count});
    for (const JpegComponentLayout& component : layout.components) put({uint8_t(component.id), 0x00});
    put({0, 0, 0});
    const JpegComponentLayout& first = layout.components[0];
    putBits(count == 1 ? size_t(first.widthInBlocks) * size_t(first.heightInBlocks)
                       : size_t(layout.mcusPerRow) * size_t(layout.mcuRows) * size_t(BlocksInMcu(layout)));
    for (const JpegComponentLayout& component : layout.components) {
        put({0xFF, 0xDA, 0x00, 0x08, 1, uint8_t(component.id), 0x00, 1, 63, 0x00});
        putBits(size_t(component.widthInBlocks) * size_t(component.heightInBlocks));
    }
    put({0xFF, 0xD9});
    return file;
}

bool OpenCoefficients(JpegReaderState& state, const ProgressiveJpegLayout& layout,
                      std::vector<ComponentBlocks>& blocks) {
    jpeg_decompress_struct* info = &state.coefficients;
    if (setjmp(state.errors.jump)) return false;
    jpeg_create_decompress(info);
    state.coefficientsCreated = true;
    jpeg_mem_src(info, state.standIn.data(), static_cast<unsigned long>(state.standIn.size()));
    jpeg_read_header(info, TRUE);
    info->out_color_space = state.info.out_color_space;
    AskScale(state, info);
    info->buffered_image = TRUE;
    jpeg_start_decompress(info);
    state.arrays = jpeg_read_coefficients(info);
    if (!state.arrays || info->num_components != int(layout.components.size()) ||
        int(info->total_iMCU_rows) != layout.mcuRows)
        return false;
    static_assert(sizeof(JCOEF) == sizeof(int16_t) && sizeof(JBLOCK) == 64 * sizeof(int16_t));
    blocks.assign(layout.components.size(), {});
    for (size_t c = 0; c < layout.components.size(); ++c) {
        const JpegComponentLayout& component = layout.components[c];
        const jpeg_component_info& theirs = info->comp_info[c];
        if (int(theirs.width_in_blocks) != component.widthInBlocks ||
            int(theirs.height_in_blocks) != component.heightInBlocks || theirs.h_samp_factor != component.h ||
            theirs.v_samp_factor != component.v)
            return false;
        blocks[c].rows.assign(size_t(component.storedHeight), nullptr);
    }
    return true;
}

// Reads the stand-in's first scan for one more row of MCUs, which clears
// that row's blocks, and takes their addresses. The rows of MCUs ready
// after it; -1 when libjpeg fails.
int ClearNextRow(JpegReaderState& state, const ProgressiveJpegLayout& layout, std::vector<ComponentBlocks>& blocks,
                 int& ready) {
    jpeg_decompress_struct* info = &state.coefficients;
    if (setjmp(state.errors.jump)) return -1;
    const int status = jpeg_consume_input(info);
    if ((status != JPEG_ROW_COMPLETED && status != JPEG_SCAN_COMPLETED) || info->input_scan_number != 1)
        ERREXIT(info, JERR_NOTIMPL);
    for (; ready < int(info->input_iMCU_row); ++ready) {
        for (size_t c = 0; c < layout.components.size(); ++c) {
            const int v = layout.components[c].v;
            for (int row = ready * v; row < (ready + 1) * v; ++row) {
                JBLOCKARRAY rows = info->mem->access_virt_barray(reinterpret_cast<j_common_ptr>(info),
                                                                 state.arrays[c], JDIMENSION(row), 1, TRUE);
                blocks[c].rows[size_t(row)] = reinterpret_cast<int16_t*>(rows[0]);
            }
        }
    }
    return ready;
}

// Reads the rest of the stand-in, whose scans leave the coefficients as
// they are, and starts libjpeg's output pass.
bool StartCoefficientOutput(JpegReaderState& state) {
    jpeg_decompress_struct* info = &state.coefficients;
    if (setjmp(state.errors.jump)) return false;
    for (int status = 0; status != JPEG_REACHED_EOI;) {
        status = jpeg_consume_input(info);
        if (status == JPEG_SUSPENDED) ERREXIT(info, JERR_NOTIMPL);  // a source in memory never suspends
    }
    jpeg_start_output(info, info->input_scan_number);
    PrepareOutput(state, info);
    return true;
}

// Decodes a progressive file's scans on our threads; false, with nothing
// started, when libjpeg is better left to do it all: one thread, or a file
// that is not the plain case.
bool StartWithScanThreads(JpegReaderState& state) {
    if (state.scanThreads < 2 || !state.info.progressive_mode || state.info.arith_code) return false;
    // The whole file is read for its scans; one larger than the
    // coefficients it codes (and than a few MB) is mostly something else,
    // and left to be streamed.
    const jpeg_decompress_struct& info = state.info;
    const uint64_t coefficientBytes = uint64_t(info.image_width) * info.image_height * uint64_t(info.num_components) * 2;
    const uint64_t fileBytes = FileBytes(state);
    if (fileBytes > std::max<uint64_t>(coefficientBytes, uint64_t(4) << 20)) return false;
    std::vector<uint8_t> whole;
    std::span<const uint8_t> file = state.memory;
    if (state.file) {
        try {
            whole = ReadWholeFile(state.path);
        } catch (const std::exception&) {
            return false;
        }
        file = whole;
    }
    const std::optional<ProgressiveJpegLayout> layout = ReadProgressiveLayout(file);
    // libjpeg refuses an interleaved scan of more than 10 blocks an MCU.
    if (!layout || layout->width != int(state.info.image_width) ||
        layout->height != int(state.info.image_height) || BlocksInMcu(*layout) > 10)
        return false;
    // libjpeg alone refuses such a file by the same budget, at the latest
    // when it reaches that scan.
    if (!layout->overBudget.empty()) throw Error("JPEG error: " + layout->overBudget);
    state.standIn = StandInFile(file.first(layout->headerBytes), *layout);
    std::vector<ComponentBlocks> blocks;
    int ready = 0;
    const bool started =
        OpenCoefficients(state, *layout, blocks) &&
        DecodeScansInParallel(*layout, blocks, std::min(state.scanThreads, int(layout->scans.size())),
                              [&] { return ClearNextRow(state, *layout, blocks, ready); }) &&
        StartCoefficientOutput(state);
    if (!started) {
        state.DropCoefficients();
        return false;
    }
    state.output = &state.coefficients;
    return true;
}

// The frame's geometry as libjpeg gives it to each scan.
ProgressiveJpegLayout FrameOf(const jpeg_decompress_struct& info) {
    ProgressiveJpegLayout frame;
    frame.width = int(info.image_width);
    frame.height = int(info.image_height);
    frame.maxH = info.max_h_samp_factor;
    frame.maxV = info.max_v_samp_factor;
    frame.mcusPerRow = int((uint64_t(info.image_width) + 8 * frame.maxH - 1) / (8 * frame.maxH));
    frame.mcuRows = int(info.total_iMCU_rows);
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& theirs = info.comp_info[c];
        JpegComponentLayout component;
        component.id = theirs.component_id;
        component.h = theirs.h_samp_factor;
        component.v = theirs.v_samp_factor;
        component.widthInBlocks = int(theirs.width_in_blocks);
        component.heightInBlocks = int(theirs.height_in_blocks);
        frame.components.push_back(component);
    }
    return frame;
}

// The components of the scan whose header libjpeg has just read.
std::vector<int> CurrentScanComponents(const jpeg_decompress_struct& info) {
    std::vector<int> components;
    for (int i = 0; i < info.comps_in_scan; ++i) components.push_back(int(info.cur_comp_info[i] - info.comp_info));
    return components;
}

// Where libjpeg stands in the file: after the first scan's header, once
// the header is read. Nothing when that cannot be told.
std::optional<uint64_t> ReadOffset(const JpegReaderState& state) {
    const jpeg_source_mgr& source = *state.info.src;
    if (!state.file) return uint64_t(source.next_input_byte - state.memory.data());
    const uint64_t taken = state.file->size - state.file->remaining;
    if (source.bytes_in_buffer > taken) return std::nullopt;
    return taken - source.bytes_in_buffer;
}

// Refuses a file of several scans that go over the budget before libjpeg
// decodes any of them (the monitor would, only as it reached the scan over
// the budget, the ones before decoded). A file streamed from disk is read
// through once more, a chunk at a time. What the walk cannot follow is
// left to the monitor.
void RefuseScansOverBudget(const JpegReaderState& state) {
    const jpeg_decompress_struct& info = state.info;
    if (!info.progressive_mode && info.comps_in_scan == info.num_components) return;
    const std::optional<uint64_t> offset = ReadOffset(state);
    if (!offset || *offset > FileBytes(state)) return;
    const ProgressiveJpegLayout frame = FrameOf(info);
    std::string refusal;
    if (state.file) {
        JpegByteReader bytes(state.file->file, *offset, state.file->size - *offset);
        refusal = ScansOverBudget(bytes, frame, CurrentScanComponents(info), ScanBudgetFor(state));
    } else {
        JpegByteReader bytes(state.memory.subspan(size_t(*offset)));
        refusal = ScansOverBudget(bytes, frame, CurrentScanComponents(info), ScanBudgetFor(state));
    }
    if (!refusal.empty()) throw Error("JPEG error: " + refusal);
}

// libjpeg itself refuses sides over 65500 pixels, but a header of a few
// bytes can still declare 65500 x 65500: refuse the sizes no picture taken
// has before anything is allocated for the picture.
void CheckSize(const jpeg_decompress_struct& info) {
    const uint64_t width = info.image_width;
    const uint64_t height = info.image_height;
    const std::string problem = PictureSizeProblem(width, height);
    if (!problem.empty()) throw Error("JPEG error: " + problem);
}

// The first Exif segment's orientation.
Orientation OrientationOf(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1) continue;
        const std::span<const uint8_t> segment(marker->data, marker->data_length);
        if (IsExifSegment(segment)) return ExifOrientation(segment);
    }
    return Orientation::AsStored;
}

std::vector<PaletteEntry> GreyPalette() {
    std::vector<PaletteEntry> palette(256);
    for (int i = 0; i < 256; ++i) palette[size_t(i)] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
    return palette;
}

}  // namespace

JpegScanlineReader::JpegScanlineReader(std::unique_ptr<JpegReaderState> state) : state_(std::move(state)) {}

JpegScanlineReader::JpegScanlineReader(std::span<const uint8_t> file)
    : JpegScanlineReader(std::make_unique<JpegReaderState>()) {
    if (file.size() > ULONG_MAX) throw PictureError(PictureFault::TooLarge, {}, "JPEG error: the file is too large");
    state_->memory = file;
}

JpegScanlineReader JpegScanlineReader::FromFile(const std::string& path) {
    auto state = std::make_unique<JpegReaderState>();
    state->path = path;
    try {
        state->file = std::make_unique<FileSource>(FileStream::OpenForReading(path));
        state->file->size = state->file->remaining = state->file->file.Size();
    } catch (const Error& error) {
        throw PictureError(PictureFault::UnreadableFile, path, error.what());
    }
    if (state->file->size > kMaxReadFileBytes)
        throw PictureError(PictureFault::TooLarge, path, "Cannot read " + path + ": the file is too large");
    JpegScanlineReader reader(std::move(state));
    reader.NamePicture(path);
    return reader;
}

JpegScanlineReader::JpegScanlineReader(JpegScanlineReader&&) noexcept = default;
JpegScanlineReader::~JpegScanlineReader() = default;

void JpegScanlineReader::Check(bool succeeded) const {
    if (state_->file && state_->file->readFailed)
        throw PictureError(PictureFault::UnreadableFile, state_->path, "Cannot read " + state_->path);
    if (!succeeded) state_->Fail();
}

void JpegScanlineReader::ReadHeader() {
    Check(orvane::ReadHeader(*state_));
    jpeg_decompress_struct& info = state_->info;
    CheckSize(info);
    info.out_color_space = OutputSpaceFor(info.jpeg_color_space);
    InstallScanMonitor(*state_);
    width_ = int(info.image_width);
    height_ = int(info.image_height);
    format_ = info.out_color_space == JCS_GRAYSCALE ? PixelFormat::Bits8 : PixelFormat::Bits24;
    orientation_ = OrientationOf(info);
}

void JpegScanlineReader::SetScale(int denominator) {
    if (denominator != 1 && denominator != 2 && denominator != 4 && denominator != 8)
        throw Error("JPEG error: no scale of 1/" + std::to_string(denominator));
    state_->scaleDenominator = denominator;
    const jpeg_decompress_struct& info = state_->info;
    width_ = int(ScaledSide(info.image_width, denominator));
    height_ = int(ScaledSide(info.image_height, denominator));
}

void JpegScanlineReader::SetScanThreads(int threads) { state_->scanThreads = std::max(1, threads); }

void JpegScanlineReader::Start() {
    if (StartWithScanThreads(*state_)) return;
    RefuseScansOverBudget(*state_);
    Check(StartDecompress(*state_));
}

bool JpegScanlineReader::DecodedOnThreads() const { return state_->output != &state_->info; }

int JpegScanlineReader::NextRow() const { return int(state_->output->output_scanline); }

void JpegScanlineReader::ReadRows(uint8_t* const* rows, int count) {
    if (count < 0 || count > height_ - NextRow()) throw Error("JPEG error: reading past the last row");
    Check(ReadScanlines(*state_, rows, count));
}

void JpegScanlineReader::Finish() {
    Check(FinishDecompress(*state_));
}

std::vector<PaletteEntry> JpegScanlineReader::Palette() const {
    return format_ == PixelFormat::Bits8 ? GreyPalette() : std::vector<PaletteEntry>();
}

Bitmap JpegScanlineReader::MakeBitmap() const {
    Bitmap bitmap(width_, height_, format_);
    if (format_ == PixelFormat::Bits8) bitmap.SetPalette(Palette());
    return bitmap;
}

}  // namespace orvane
