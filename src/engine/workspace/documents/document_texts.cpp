/*
 * Builds the texts of warnings and the filters of file dialogs out of their arguments, without
 * keeping any state. Warnings are plain strings with \r between their lines, and a status appears
 * in them as a number. The filters with extensions go through makeFileFilter(), so that a caption
 * and its extension list cannot disagree.
 */
#include "engine/workspace/documents/document_texts.h"

#include "engine/record/files/file_texts.h"

namespace pictarelle {
namespace {

std::string errorText(eStatus status) {
    return "(err=" + std::to_string(statusCode(status)) + ")";
}

} // namespace

std::string notAFileWarning(eFileNature nature, std::string_view path) {
    switch (nature) {
    case eFileNature::Folder: return "这是文件夹，不是文件！" + pathLine(path);
    case eFileNature::Pipe: return "这是管道，不是文件！" + pathLine(path);
    case eFileNature::Device: return "这是设备，不是文件！" + pathLine(path);
    case eFileNature::Other: return "这不是普通的文件！" + pathLine(path);
    // Covers a path with nothing at it, and any nature not named above.
    default: return "找不到文件！" + pathLine(path);
    }
}

std::string missingFilesWarning(std::span<const std::string> paths) {
    // A box that lists more would not fit on the screen.
    constexpr size_t kMostNamed = 10;
    std::string text = "找不到文件！";
    // The smaller of the two counts keeps first() within the span. With 13 paths, ten are named
    // and the line below adds that there are 3 more; with exactly ten, that line is left out.
    for (const std::string& path : paths.first(std::min(paths.size(), kMostNamed))) text += pathLine(path);
    if (paths.size() > kMostNamed) text += "\r    ……另有 " + std::to_string(paths.size() - kMostNamed) + " 个文件";
    return text;
}

std::string unsupportedWarning(std::string_view file) {
    return std::string(file) + " 是未支持的格式";
}

std::string imageNotOpenedWarning(std::string_view path) {
    return "无法打开图像文件！\r    path = " + std::string(path);
}

std::string openFailedWarning(std::string_view file, eStatus status) {
    return std::string(file) + "\r的开启失败了!  " + errorText(status);
}

std::string saveFailedWarning(std::string_view file) {
    return std::string(file) + "的储存失败了!";
}

std::string saveFailedWarning(std::string_view file, eStatus status) {
    return saveFailedWarning(file) + " " + errorText(status);
}

SFileFilter makeFileFilter(std::string_view description, std::vector<std::string> extensions) {
    std::string patterns;
    for (const std::string& extension : extensions) patterns += (patterns.empty() ? "*" : "/*") + extension;
    // The patterns are complete by now, so the extensions can be moved into the filter.
    return {std::string(description) + " (" + patterns + ")", std::move(extensions)};
}

SFileFilter layeredFileFilter() {
    return makeFileFilter("Pictarelle paper image", {".pti"});
}

SFileFilter eventFileFilter() {
    return makeFileFilter("Pictarelle4 事件格式", {".pe4"});
}

SFileFilter bmpFileFilter() {
    return makeFileFilter("Windows bitmap", {".bmp"});
}

SFileFilter jpegFileFilter() {
    return makeFileFilter("JPEG format", {".jpg"});
}

SFileFilter pngFileFilter() {
    return makeFileFilter("PNG format", {".png"});
}

SFileFilter allFilesFilter() {
    // Written out by hand, because makeFileFilter() would turn an empty list into a caption ending
    // in "()".
    return {"all files (*.*)", {}};
}

} // namespace pictarelle
