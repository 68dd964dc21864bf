#pragma once

#include <QString>

struct CliCommand;

// The texts that follow from the commands' declarations.
namespace CliUsage {

// "kerovan26-cli --help": every command with its options and summary, and the common options.
QString program();
// "kerovan26-cli COMMAND --help": the command's synopsis and each option.
QString command(const CliCommand &command);
// "kerovan26-cli --version".
QString version();
// The manual page (man(7) markup) built from the same declarations.
QString manPage();

} // namespace CliUsage
