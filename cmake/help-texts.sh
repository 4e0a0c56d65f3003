# Sourced by the scripts that turn orb-host's help texts into its manual
# page and its bash completion. help_texts HOST DIR writes the program's
# help to DIR/main and each command's help to DIR/command.NAME, and lists
# the commands, in the program's order, in DIR/commands.
help_texts() {
  host=$1
  dir=$2
  "$host" --help >"$dir/main"
  # The commands are the indented lines after the "Commands:" line.
  awk '/^Commands:$/ { inside = 1; next }
       inside && /^  [^ ]/ { print $1; next }
       inside { exit }' "$dir/main" >"$dir/commands"
  if [ ! -s "$dir/commands" ]; then
    echo "$host --help lists no commands" >&2
    return 1
  fi
  while read -r name; do
    "$host" "$name" --help >"$dir/command.$name" || {
      echo "$host $name --help failed" >&2
      return 1
    }
  done <"$dir/commands"
}
