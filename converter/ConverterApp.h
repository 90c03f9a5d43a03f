#pragma once
// The converter program's run: the command line, the start of both generations' modules, the output names,
// and the conversion of one file or of every file a wildcard pattern lists (through sub-folders with -r).
//
// Command line: input_file [output_file] [-v] [-r]; the options also as /v and /r, anywhere among the files;
// "/?", "-h" and "--help" print the usage text and end at once. The direction follows the input's extension:
// "vkm" (any case) converts legacy to current, any other current to legacy. A file argument names the file the
// host reaches by it, or is refused by that name (FileArgument.h): relative paths are taken from the current
// folder, so that a relative pattern lists the folder it names and a relative output folder receives the files.
// A name without an extension is a file, unless it ends with a separator (or stands for the output folder of a
// pattern).
//
// What fails is never silent: every file that is not converted gets one line on standard error, with -v or
// without, that names it and says why ("wqconv: Conversion of <file> failed: <reason>"): an argument names no
// file the system's paths can spell, the input does not exist, cannot be reached (the host's reason), is a
// folder, or is a device, a fifo or a socket (the input is looked at first without being opened for reading,
// and only a regular file is then opened, the very file looked at: what is read is what was looked at; without
// /proc that cannot be done, and is said), the output names a folder, cannot be reached (the host's reason, as
// for a path past its limit), is a device, a fifo or a socket (kept as it is), is named with the other
// generation's extension than the model written into it (a current model into a ".vkm", as a shell's expansion
// of "in/*.vkm" into two names asks for) or is the input, or in a pattern's run another file the pattern matched
// or a result the run wrote already (whatever the order of the conversions, no input and no result is written
// over; the file system, not the spelling, says which file an output is); an output that is a link is checked
// for the file it leads to as for its own name, and named with that file when refused; the input is a
// model of the other generation, or what the model libraries found wrong and where. A pattern that matches no
// file is an error, and so is an entry its listing leaves out (named by its own name in its folder).
// A pattern's output names the results' folder: with a trailing separator, or a last name without an extension,
// the folder itself; else the folder of that file name. Its folders are made as needed; one that cannot be made
// fails the files that go there, and the run removes the folders it made that hold none of its results.
// A result that replaced a file that was there before the run says so, and a pattern's run ends with a line that
// names the folder its results went to. With -v a run that logged failures ends by naming the files they went
// to: which folder took the log depends on who may write where, and a line the log's lock or the log itself kept
// out goes to a file of its own beside the log. A failure that no folder could take is said, with the folders
// tried, with -v or without. A control character in a path is shown as '^' and a letter ("^J" for a line feed),
// so that no name can make a message of its own.
#include "generation/Generation.h"

#include <vector>

#include "platform/afx/CString.h"

namespace ZQ {

class ModelConverter;

constexpr LPCSTR kConverterUsage =
    "USAGE: wqconv.exe input_file [output_file] [-v] [-r]\n-r: recursively convert directory\n-v: verbose output\n";
// The folder given to the legacy modeller: the program's folder with a trailing separator, in a buffer of this size.
constexpr int kProgramFolderBuffer = 260;
constexpr int kConverterModuleConfiguration = 3;

// Exit codes: every conversion succeeded (or the usage text was asked for); a conversion failed (or the program
// could not start); the command line named no or too many files.
enum EConverterExit : int { eConverterOk = 0, eConverterFailed = 1, eConverterBadArguments = 2 };

struct ConverterOptions {
    bool bVerbose = false;
    bool bRecursive = false;
    bool bUsage = false;
    std::vector<CString> files;
};

// The options of the arguments after the program name; reading stops at the first ask for the usage text.
ConverterOptions ReadConverterOptions(int argc, const char* const argv[]);
// The path with the extension of its file name replaced; the path unchanged when its file name has none.
CString ReplaceFileExtension(const CString& path, LPCSTR pszExtension);

int run(int argc, char* argv[]);

}  // namespace ZQ
