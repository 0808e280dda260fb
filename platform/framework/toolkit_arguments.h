#pragma once
// The command line the programs hand to Qt's application object: the program's name and nothing
// else. The programs take no options of Qt's, so a word such as -reverse (which mirrors every
// window), -style or -platform on their command line, or among a tool's own arguments, never
// changes them; Qt's environment variables (QT_QPA_PLATFORM and the like) still apply.
//
//   ToolkitArguments qtArgs(argv);
//   QApplication app(qtArgs.argc(), qtArgs.argv());  // qtArgs must outlive app

class ToolkitArguments {
public:
    // argv is main's; a missing program name becomes "korrin".
    explicit ToolkitArguments(char** argv)
        : m_argv{argv != nullptr && argv[0] != nullptr ? argv[0] : m_fallbackName, nullptr} {}
    ToolkitArguments(const ToolkitArguments&) = delete;
    ToolkitArguments& operator=(const ToolkitArguments&) = delete;

    int& argc() { return m_argc; }
    char** argv() { return m_argv; }

private:
    char m_fallbackName[7] = {'k', 'o', 'r', 'r', 'i', 'n', '\0'};
    int m_argc = 1;
    char* m_argv[2];
};
