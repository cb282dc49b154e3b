// SPDX-License-Identifier: GPL-3.0-or-later
// A process that only starts and exits: the floor for timing pitchap-cli.
int main() {
    return 0;
}
