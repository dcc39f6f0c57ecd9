// The subcommands of shelfdex-disc. Each takes the arguments after its own name
// (argv[0] is the subcommand) and returns the process exit code.
#pragma once

int disc_literals(int argc, char** argv);
int disc_build(int argc, char** argv);
int disc_check(int argc, char** argv);
int disc_search(int argc, char** argv);
int disc_dump(int argc, char** argv);
int disc_font(int argc, char** argv);
int disc_image(int argc, char** argv);
int disc_web(int argc, char** argv);
