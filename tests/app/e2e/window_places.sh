# Where the real-window tests point and click in the main window, in the form's client
# coordinates, and the rows the harness prints for them; sourced by run_e2e.sh (X) and
# run_wayland.sh (Wayland). The golden pictures (tests/app/golden/) show the same window.
#
# The main panel stands at (8, 98), the strip of slots at (2, 2) in it. Slot n stands at
# 32 + 37 * (n - 1) in the strip, 12 below its top, 32 wide; the handle for answer length L
# at 32 + 37 * L, and every step puts the pointer 15 pixels into it, 28 below the strip's top.
handle_x() { echo $((8 + 2 + 32 + 37 * $1 + 15)); }
handle_y=128
slot_x() { echo $((8 + 2 + 32 + 37 * ($1 - 1) + 16)); }
slot_y=128
# The centres of the 68-pixel buttons.
clear_button_x=$((8 + 302 + 34))
find_button_x=$((8 + 398 + 34))
dict_button_x=$((8 + 494 + 34))
find_button_y=$((98 + 81 + 34))
clear_button_y=$find_button_y
dict_button_y=$find_button_y
# The right edge column of a flat button: the button's frame shows there only while the
# pointer is over it.
button_edge_dx=33
title_x=200
title_y=25
background_x=560
background_y=70
close_x=566
close_y=10
tiles_x=60
tiles_y=190
first_row_x=150
first_row_y=300
list_x=300
list_y=400

# The rows Find lists for HOLDSTRANGLE at length 12, first row in sight.
found_rows() {
  local word=stranglehold turn
  echo find
  echo "row 1|stranglehold|a firm grip"
  echo "row 2|Stranglehold|the same, written with a capital"
  for turn in $(seq 1 11); do
    echo "row $((turn + 2))|${word:turn}${word:0:turn}|turned $turn"
  done
  echo "top 0"
}
