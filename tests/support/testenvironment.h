// What every test program runs in, whatever the machine: a home and XDG folders of its own in
// the temporary folder, so that no test reads or writes the user's and the home is on the file
// system of the tests' files (the trash Qt uses depends on it); one time zone, one locale and
// the fonts of the install script alone; and no way to the desktop's display, message bus or
// sound server, so that a test neither reaches the user's desktop nor depends on one. A test
// that needs a bus starts a private one.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The zone every test runs in: Central European time, written out so that no zone database
// is needed, with an offset and a summer time that show a local time taken for UTC.
inline constexpr const char *kTestZone = "CET-1CEST,M3.5.0,M10.5.0/3";

// The folder of the fonts every test sees, those of fonts-dejavu-core.
inline constexpr const char *kTestFonts = "/usr/share/fonts/truetype/dejavu";

class TestEnvironment {
public:
    // Sets the environment; made in main before the application, which reads it.
    TestEnvironment();
    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;

    QString Home() const;

private:
    QTemporaryDir dir_;
};

}  // namespace testsupport
