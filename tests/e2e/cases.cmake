# Run driver: usage, the plain run, refusals.
e2e_case(usage STDOUT usage.txt STATUS 0)
e2e_case(transcript_3x2 STDOUT transcript_3x2.txt STATUS 0 ARGS rgb24_3x2.bmp FILES rgb24_3x2.bmp)
e2e_case(topdown_prints_bottom_row_first STDOUT topdown_3x2.txt STATUS 0
         ARGS rgb24_3x2_topdown.bmp FILES rgb24_3x2_topdown.bmp)
e2e_case(negative_width_shown_positive STDOUT negwidth_3x2.txt STATUS 0
         ARGS rgb24_3x2_negwidth.bmp FILES rgb24_3x2_negwidth.bmp)
e2e_case(switch_as_first_argument STDOUT first_is_switch.txt STATUS 1 STDERR switch_as_first_argument.err ARGS --prefix.bmp)
e2e_case(path_containing_switch_name STDOUT missing_x_prefix.txt STATUS 1 STDERR path_containing_switch_name.err ARGS x--prefix.bmp)
e2e_case(not_a_bmp STDOUT not_a_bmp.txt STATUS 1 STDERR not_a_bmp.err ARGS not_a_bmp.bmp FILES not_a_bmp.bmp)
e2e_case(rle4_refused STDOUT rle4.txt STATUS 1 STDERR rle4_refused.err ARGS rle4.bmp FILES rle4.bmp)
e2e_case(jpeg_refused STDOUT jpeg.txt STATUS 1 STDERR jpeg_refused.err ARGS jpeg.bmp FILES jpeg.bmp)
e2e_case(huge_claim_refused STDOUT huge_claim.txt STATUS 1 STDERR huge_claim_refused.err ARGS huge_claim.bmp FILES huge_claim.bmp)
e2e_case(zero_height STDOUT empty_5x0.txt STATUS 0 ARGS empty_5x0.bmp FILES empty_5x0.bmp)

# Direct colour and thresholds.
e2e_case(threshold_24bit STDOUT threshold.txt STATUS 0 ARGS rgb24_threshold.bmp FILES rgb24_threshold.bmp)
e2e_case(direct_16bit STDOUT rgb16_4x1.txt STATUS 0 ARGS rgb16_4x1.bmp FILES rgb16_4x1.bmp)
e2e_case(direct_32bit STDOUT rgb32_4x1.txt STATUS 0 ARGS rgb32_4x1.bmp FILES rgb32_4x1.bmp)

# Size remarks at their thresholds; the result block is replaced so the text stays small.
foreach(count 1 9999 10000 100000 100001 999999 1000000)
  e2e_case(remarks_${count}_pixels STDOUT remarks_${count}.txt STATUS 0
           ARGS px${count}.bmp --nooutput --file-output:out.txt FILES px${count}.bmp)
endforeach()

# Every encoding.
e2e_case(indexed_1bit STDOUT pal1_8x8.txt STATUS 0 ARGS pal1_8x8.bmp FILES pal1_8x8.bmp)
e2e_case(indexed_4bit STDOUT pal4_3x1.txt STATUS 0 ARGS pal4_3x1.bmp FILES pal4_3x1.bmp)
e2e_case(rle8 STDOUT rle8_5x2.txt STATUS 0 ARGS rle8_5x2.bmp FILES rle8_5x2.bmp)
e2e_case(bitfields_16bit STDOUT bitfields565_4x1.txt STATUS 0 ARGS bitfields565_4x1.bmp FILES bitfields565_4x1.bmp)
# One picture stored in several encodings gives one and the same text:
# first four files of 8-bit palette indices (plain, RLE8, core header, 124-byte
# header), then three of direct colour (24-bit, 32-bit, 32-bit bit fields).
foreach(file pal8 pal8rle pal8os2 pal8v5)
  e2e_case(suite_${file} STDOUT suite_picture.txt STATUS 0
           ARGS ${file}.bmp --nooutput --file-output:out.txt FILES ${file}.bmp
           OUTPUT out.txt EXPECTED suite_pal8_rows.txt)
endforeach()
foreach(file rgb24 rgb32 rgb32bf)
  e2e_case(suite_${file} STDOUT suite_picture.txt STATUS 0
           ARGS ${file}.bmp --nooutput --file-output:out.txt FILES ${file}.bmp
           OUTPUT out.txt EXPECTED suite_rgb_rows.txt)
endforeach()

# Switches, hexadecimal rows and the output file.
e2e_case(prefix_invert_hex STDOUT logo_hex_prefix_invert.txt STATUS 0
         ARGS logo.bmp --format:hex --prefix --invert FILES logo.bmp)
e2e_case(rejected_switches_do_not_stop_the_run STDOUT rejected_switches.txt STATUS 0 STDERR rejected_switches_do_not_stop_the_run.err
         ARGS rgb24_3x2.bmp --format:HEX --format:hex --prefix:1 --prefix -x FILES rgb24_3x2.bmp)
e2e_case(nooutput_without_file_refused STDOUT nooutput_refused.txt STATUS 0 STDERR nooutput_without_file_refused.err
         ARGS rgb24_3x2.bmp --nooutput FILES rgb24_3x2.bmp)
e2e_case(default_file_beside_input STDOUT default_file.txt STATUS 0
         ARGS pics/rgb24_3x2.bmp --file-output --prefix FILES pics/rgb24_3x2.bmp
         OUTPUT pics/generatedPixelSieve.txt EXPECTED transcript_rows_prefix.txt)
e2e_case(explicit_file_hex STDOUT explicit_file_hex.txt STATUS 0
         ARGS logo.bmp --file-output:logo.txt --format:hex --nooutput FILES logo.bmp
         OUTPUT logo.txt EXPECTED logo_hex.txt)
e2e_case(unwritable_target STDOUT unwritable.txt STATUS 1 STDERR unwritable_target.err
         ARGS rgb24_3x2.bmp --file-output:missing/dir/out.txt FILES rgb24_3x2.bmp)
e2e_case(output_is_the_input STDOUT overwrite_input.txt STATUS 1 STDERR output_is_the_input.err
         ARGS pics/rgb24_3x2.bmp --file-output:pics/../pics/rgb24_3x2.bmp FILES pics/rgb24_3x2.bmp
         KEEP pics/rgb24_3x2.bmp)
# No picture of the run is written over, the later ones neither, however spelled.
e2e_case(output_is_a_later_input STDOUT overwrite_later_input.txt STATUS 1 STDERR output_is_a_later_input.err
         ARGS example_10x3.bmp logo.png --format:png --quiet --file-output:logo.png
         FILES example_10x3.bmp logo.png KEEP logo.png)
e2e_case(output_is_the_last_input_spelled_otherwise STDOUT overwrite_last_input.txt STATUS 1
         STDERR output_is_the_last_input_spelled_otherwise.err
         ARGS example_10x3.bmp rgb24_3x2.bmp pics/gradient_8x5.bmp --format:c --name:icons
              --file-output:pics/./../pics/gradient_8x5.bmp
         FILES example_10x3.bmp rgb24_3x2.bmp pics/gradient_8x5.bmp KEEP pics/gradient_8x5.bmp)

# Quiet runs: standard output holds only the result, each message one plain
# line on standard error, statuses unchanged.
e2e_case(quiet_rows STDOUT quiet_rows_prefix.txt STATUS 0 ARGS rgb24_3x2.bmp --quiet --prefix FILES rgb24_3x2.bmp)
e2e_case(quiet_rejected_switch STDOUT quiet_rows.txt STDERR quiet_bogus.err STATUS 0
         ARGS rgb24_3x2.bmp --bogus --quiet FILES rgb24_3x2.bmp)
e2e_case(quiet_invalid_input STDOUT quiet_nothing.txt STDERR quiet_not_a_bmp.err STATUS 1
         ARGS not_a_bmp.bmp --quiet FILES not_a_bmp.bmp)
e2e_case(quiet_file_only STDOUT quiet_nothing.txt STATUS 0
         ARGS rgb24_3x2.bmp --quiet --nooutput --file-output:out.txt FILES rgb24_3x2.bmp
         OUTPUT out.txt EXPECTED rows_3x2.txt)
e2e_case(quiet_black_hole STDOUT quiet_nothing.txt STDERR quiet_black_hole.err STATUS 0
         ARGS rgb24_3x2.bmp --nooutput --quiet FILES rgb24_3x2.bmp)
e2e_case(quiet_unwritable STDOUT quiet_rows.txt STDERR quiet_unwritable.err STATUS 1
         ARGS rgb24_3x2.bmp --quiet --file-output:missing/dir/out.txt FILES rgb24_3x2.bmp)
e2e_case(quiet_as_first_argument STDOUT first_is_switch.txt STATUS 1 STDERR quiet_as_first_argument.err ARGS --quiet rgb24_3x2.bmp)

# Byte formats: the c header on the console and in files, xbm, and the binary
# formats, which only go to a file.
e2e_case(c_header_on_console STDOUT c_console.txt STATUS 0 ARGS example_10x3.bmp --format:c FILES example_10x3.bmp)
e2e_case(c_header_default_file STDOUT c_default_file.txt STATUS 0
         ARGS pics/example_10x3.bmp --format:c --file-output --nooutput FILES pics/example_10x3.bmp
         OUTPUT pics/generatedPixelSieve.h EXPECTED example_10x3.h)
e2e_case(c_header_inverted_pages STDOUT c_inverted_pages.txt STATUS 0
         ARGS example_10x3.bmp --nooutput --format:c --invert --layout:pages-msb --name:logo --file-output:logo.h
         FILES example_10x3.bmp OUTPUT logo.h EXPECTED logo_inverted_pages_msb.h)
e2e_case(c_header_quiet STDOUT c_quiet.txt STATUS 0 ARGS example_10x3.bmp --format:c --quiet --prefix
         FILES example_10x3.bmp)
e2e_case(c_header_no_pixels STDOUT c_empty_5x0.txt STATUS 0 ARGS empty_5x0.bmp --format:c FILES empty_5x0.bmp)
e2e_case(xbm_file STDOUT xbm_file.txt STATUS 0 ARGS example_10x3.bmp --format:xbm --file-output:x.xbm
         FILES example_10x3.bmp OUTPUT x.xbm EXPECTED example_10x3.xbm)
e2e_case(pbm_default_file STDOUT pbm_default_file.txt STATUS 0
         ARGS pics/example_10x3.bmp --format:pbm --file-output FILES pics/example_10x3.bmp
         OUTPUT pics/generatedPixelSieve.pbm EXPECTED example_10x3.pbm BINARY)
e2e_case(pbm_no_pixels STDOUT pbm_empty_5x0.txt STATUS 0 ARGS empty_5x0.bmp --format:pbm --file-output:e.pbm
         FILES empty_5x0.bmp OUTPUT e.pbm EXPECTED empty_5x0.pbm BINARY)
foreach(layout rows rows-lsb pages pages-msb)
  e2e_case(raw_${layout} STDOUT raw_file.txt STATUS 0
           ARGS example_10x3.bmp --format:raw --layout:${layout} --file-output:out.bin FILES example_10x3.bmp
           OUTPUT out.bin EXPECTED example_10x3_${layout}.bin BINARY)
endforeach()
e2e_case(raw_inverted STDOUT raw_inverted.txt STATUS 0
         ARGS example_10x3.bmp --format:raw --invert --file-output:out.bin FILES example_10x3.bmp
         OUTPUT out.bin EXPECTED example_10x3_rows_inverted.bin BINARY)
e2e_case(raw_no_pixels STDOUT raw_empty_5x0.txt STATUS 0 ARGS empty_5x0.bmp --format:raw --file-output:e.bin
         FILES empty_5x0.bmp OUTPUT e.bin EXPECTED empty.bin BINARY)
# Bytes asked for and nowhere to go: refused before loading, with status 1.
e2e_case(raw_without_file_refused STDOUT nooutput_refused.txt STATUS 1 STDERR raw_without_file_refused.err
         ARGS example_10x3.bmp --format:raw FILES example_10x3.bmp ABSENT generatedPixelSieve.bin)
e2e_case(pbm_without_file_refused STDOUT nooutput_refused.txt STATUS 1 STDERR pbm_without_file_refused.err
         ARGS example_10x3.bmp --nooutput --format:pbm FILES example_10x3.bmp ABSENT generatedPixelSieve.pbm)
e2e_case(c_nooutput_without_file_refused STDOUT nooutput_refused.txt STATUS 0 STDERR c_nooutput_without_file_refused.err
         ARGS example_10x3.bmp --format:c --nooutput FILES example_10x3.bmp ABSENT generatedPixelSieve.h)
# Malformed and repeated byte-format switches are reported and the run goes on.
e2e_case(byte_switches_rejected STDOUT byte_switches_rejected.txt STATUS 0 STDERR byte_switches_rejected.err
         ARGS example_10x3.bmp --format:c --layout:foo --name:9lives --name: --format:hex --layout:pages
              --layout:rows --name:logo
         FILES example_10x3.bmp)
e2e_case(quiet_raw_without_file_refused STDOUT quiet_nothing.txt STDERR quiet_raw_without_file_refused.err STATUS 1
         ARGS example_10x3.bmp --format:raw --quiet FILES example_10x3.bmp)

# PNG. The same pictures as BMP and as PNG print the same rows.
e2e_case(png_transcript_3x2 STDOUT transcript_3x2.txt STATUS 0 ARGS rgb24_3x2.png FILES rgb24_3x2.png)
foreach(file rgb24 rgb24_interlaced)
  e2e_case(png_suite_${file} STDOUT suite_picture.txt STATUS 0
           ARGS ${file}.png --nooutput --file-output:out.txt FILES ${file}.png
           OUTPUT out.txt EXPECTED suite_rgb_rows.txt)
endforeach()
e2e_case(png_palette_logo_hex STDOUT explicit_file_hex.txt STATUS 0
         ARGS logo.png --file-output:logo.txt --format:hex --nooutput FILES logo.png
         OUTPUT logo.txt EXPECTED logo_hex.txt)
# Transparency laid over white (the default, and spelled out) and over black.
e2e_case(png_over_white STDOUT icon_white.txt STATUS 0 ARGS icon.png FILES icon.png)
e2e_case(png_over_white_spelled_out STDOUT icon_white.txt STATUS 0 ARGS icon.png --background:white FILES icon.png)
e2e_case(png_over_black STDOUT icon_black.txt STATUS 0 ARGS icon.png --background:black FILES icon.png)
# Damaged files and impossible sizes are refused.
foreach(file truncated idat_crc ihdr_crc zlib no_iend huge bomb)
  e2e_case(png_refused_${file} STDOUT png_${file}.txt STATUS 1 STDERR png_${file}.err ARGS png_${file}.png FILES png_${file}.png)
endforeach()

# JPEG, GIF and WebP. A JPEG stored turned, with the EXIF orientation (6)
# that makes it upright: two rows of 8 x 8 blocks, the lower one light at
# both ends.
e2e_case(jpeg_exif_upright STDOUT jpeg_turned_24x16.txt STATUS 0 ARGS turned_24x16.jpg FILES turned_24x16.jpg)
# A GIF's transparent index laid over white and over black.
e2e_case(gif_over_white STDOUT gif_over_white.txt STATUS 0 ARGS transparent_7x5.gif FILES transparent_7x5.gif)
e2e_case(gif_over_black STDOUT gif_over_black.txt STATUS 0
         ARGS transparent_7x5.gif --background:black FILES transparent_7x5.gif)
# A lossless WebP with alpha, as hexadecimal rows.
e2e_case(webp_alpha_hex STDOUT webp_alpha_hex.txt STATUS 0 ARGS alpha_16x12.webp --format:hex FILES alpha_16x12.webp)

# Preparing: threshold, luma, dithering, turning. The Dimension line keeps
# the file's own size while the rows are turned.
e2e_case(threshold_percent_luma STDOUT gradient_threshold_luma.txt STATUS 0
         ARGS gradient_8x5.bmp --threshold:50% --luma FILES gradient_8x5.bmp)
e2e_case(dither_floyd STDOUT gradient_floyd.txt STATUS 0 ARGS gradient_8x5.bmp --dither:floyd FILES gradient_8x5.bmp)
e2e_case(rotate_hex STDOUT gradient_rotate90_hex.txt STATUS 0
         ARGS gradient_8x5.bmp --rotate:90 --format:hex FILES gradient_8x5.bmp)
# Malformed values and a repeated switch are reported; the run goes on with
# the rest (here only --flip:h).
e2e_case(prepare_switch_misuse STDOUT prepare_misuse.txt STATUS 0 STDERR prepare_switch_misuse.err
         ARGS gradient_8x5.bmp --threshold:766 --threshold:-1 --threshold:101% --threshold:abc --dither:fs
              --rotate:45 --flip:x --flip:h --flip:v
         FILES gradient_8x5.bmp)

# Telling the user why: --help, --version, reasons on standard error, --strict,
# standard input and output.
e2e_case(help STDOUT help.txt STATUS 0 ARGS --help)
e2e_case(help_short STDOUT help.txt STATUS 0 ARGS -h)
e2e_case(version STDOUT version.txt STATUS 0 ARGS --version)
e2e_case(missing_file STDOUT missing_file.txt STDERR missing_file.err STATUS 1 ARGS missing.bmp)
e2e_case(folder_as_input STDOUT folder_as_input.txt STDERR folder_as_input.err STATUS 1 ARGS pics
         FILES pics/rgb24_3x2.bmp)
# A folder as a later picture is refused the same way, not taken for a mistyped switch.
e2e_case(folder_as_later_picture STDOUT folder_as_input.txt STDERR folder_as_input.err STATUS 1
         ARGS pics/rgb24_3x2.bmp pics FILES pics/rgb24_3x2.bmp)
e2e_case(tiff_refused STDOUT tiff_refused.txt STDERR tiff_refused.err STATUS 1 ARGS scan.tif FILES scan.tif)
e2e_case(quiet_tiff_refused STDOUT quiet_nothing.txt STDERR tiff_refused.err STATUS 1
         ARGS scan.tif --quiet FILES scan.tif)
e2e_case(cut_short_warned STDOUT cut_short.txt STDERR cut_short.err STATUS 0
         ARGS cut_short_4x4.bmp FILES cut_short_4x4.bmp)
e2e_case(strict_cut_short STDOUT strict_cut_short.txt STDERR cut_short.err STATUS 2
         ARGS cut_short_4x4.bmp --strict --file-output:out.txt FILES cut_short_4x4.bmp ABSENT out.txt)
e2e_case(strict_quiet_cut_short STDOUT quiet_nothing.txt STDERR cut_short.err STATUS 2
         ARGS cut_short_4x4.bmp --quiet --strict --file-output:out.txt FILES cut_short_4x4.bmp ABSENT out.txt)
e2e_case(strict_rejected_switches STDOUT strict_rejected.txt STDERR strict_rejected.err STATUS 2
         ARGS rgb24_3x2.bmp --strict --dither:fs --formt:c --luma --luma --file-output:out.txt
         FILES rgb24_3x2.bmp ABSENT out.txt)
e2e_case(strict_unknown_format STDOUT strict_rejected.txt STDERR strict_unknown_format.err STATUS 2
         ARGS rgb24_3x2.bmp --format:bmp --strict FILES rgb24_3x2.bmp)
e2e_case(strict_quiet_further_argument STDOUT quiet_nothing.txt STDERR strict_further_argument.err STATUS 2
         ARGS rgb24_3x2.bmp --quiet --strict c FILES rgb24_3x2.bmp)
e2e_case(strict_black_hole STDOUT strict_rejected.txt STDERR quiet_black_hole.err STATUS 2
         ARGS rgb24_3x2.bmp --strict --nooutput FILES rgb24_3x2.bmp)
e2e_case(standard_input STDOUT quiet_rows.txt STATUS 0 ARGS - --quiet STDIN rgb24_3x2.bmp)
e2e_case(standard_output_c STDOUT standard_output.h STATUS 0
         ARGS rgb24_3x2.bmp --format:c --quiet --file-output:- FILES rgb24_3x2.bmp)
if(NOT WIN32)
  e2e_case(standard_input_to_output_pbm STDOUT example_10x3.pbm STATUS 0
           ARGS - --format:pbm --quiet --file-output:- STDIN example_10x3.bmp)
  # Standard output holds the file's bytes and nothing else; the console's
  # text, failures included, goes to standard error.
  e2e_case(standard_output_pbm_console_on_error STDOUT example_10x3.pbm STATUS 0
           STDERR standard_output_pbm_console.err ARGS example_10x3.bmp --format:pbm --file-output:-
           FILES example_10x3.bmp)
endif()
e2e_case(standard_output_c_console_on_error STDOUT standard_output.h STATUS 0
         STDERR standard_output_c_console.err ARGS rgb24_3x2.bmp --format:c --file-output:- FILES rgb24_3x2.bmp)
e2e_case(standard_output_refused_on_error STDOUT empty.txt STATUS 1 STDERR standard_output_refused.err
         ARGS example_10x3.bmp rgb24_3x2.bmp --format:xbm --file-output:- FILES example_10x3.bmp rgb24_3x2.bmp)

# Fitting the display: after turning, before brightness; the file's own size
# on the Dimension line.
e2e_case(size_contain STDOUT size_contain.txt STATUS 0 ARGS logo.bmp --size:16x16 FILES logo.bmp)
e2e_case(size_cover_turned STDOUT size_cover_turned.txt STATUS 0
         ARGS logo.png --size:8x12 --fit:cover --rotate:90 --quiet FILES logo.png)
e2e_case(size_stretch_black STDOUT size_stretch_black.txt STATUS 0
         ARGS icon.png --size:20x6 --fit:stretch --background:black --quiet --format:hex FILES icon.png)
e2e_case(size_rejected STDOUT quiet_rows.txt STDERR size_rejected.err STATUS 0
         ARGS rgb24_3x2.bmp --quiet --size:0x5 --size:296 --size:70000x1 --fit:fill FILES rgb24_3x2.bmp)

# Several pictures in one run: further files and tiles, in every format that holds a set.
e2e_case(set_three_c STDOUT set_three.h STATUS 0
         ARGS example_10x3.bmp rgb24_3x2.bmp gradient_8x5.bmp --quiet --format:c --name:icons
         FILES example_10x3.bmp rgb24_3x2.bmp gradient_8x5.bmp)
e2e_case(set_two_hex_transcript STDOUT set_two_hex.txt STATUS 0
         ARGS example_10x3.bmp rgb24_3x2.bmp --format:hex --prefix FILES example_10x3.bmp rgb24_3x2.bmp)
e2e_case(set_three_bin STDOUT set_three_bin.txt STATUS 0
         ARGS example_10x3.bmp rgb24_3x2.bmp gradient_8x5.bmp --quiet
         FILES example_10x3.bmp rgb24_3x2.bmp gradient_8x5.bmp)
e2e_case(set_two_raw_pages STDOUT empty.txt STATUS 0
         ARGS example_10x3.bmp rgb24_3x2.bmp --quiet --format:raw --layout:pages --file-output:out.bin
         FILES example_10x3.bmp rgb24_3x2.bmp OUTPUT out.bin EXPECTED set_two_pages.bin BINARY)
e2e_case(set_three_pbm STDOUT empty.txt STATUS 0
         ARGS example_10x3.bmp rgb24_3x2.bmp gradient_8x5.bmp --quiet --format:pbm --file-output:out.pbm
         FILES example_10x3.bmp rgb24_3x2.bmp gradient_8x5.bmp OUTPUT out.pbm EXPECTED set_three.pbm BINARY)
e2e_case(set_tiles_c STDOUT set_tiles.h STATUS 0 ARGS gradient_8x5.bmp --tiles:4x5 --quiet --format:c
         FILES gradient_8x5.bmp)
e2e_case(set_tiles_after_fitting STDOUT set_tiles_fitted.txt STATUS 0
         ARGS gradient_8x5.bmp --size:8x6 --tiles:4x3 --quiet --format:hex FILES gradient_8x5.bmp)
e2e_case(set_xbm_refused STDOUT set_xbm_refused.txt STATUS 1 STDERR set_xbm_refused.err
         ARGS example_10x3.bmp rgb24_3x2.bmp --format:xbm FILES example_10x3.bmp rgb24_3x2.bmp)
e2e_case(tiles_with_remainder_refused STDOUT tiles_remainder.txt STATUS 1 STDERR tiles_remainder.err
         ARGS gradient_8x5.bmp --tiles:3x5 FILES gradient_8x5.bmp)
# One refused picture fails the whole run, and nothing is written.
e2e_case(set_with_a_refused_picture STDOUT set_refused.txt STATUS 1 STDERR set_refused.err
         ARGS example_10x3.bmp not_a_bmp.bmp --quiet --format:c --file-output:out.h
         FILES example_10x3.bmp not_a_bmp.bmp)
# A set says which picture is which. A missing member of a set fails the run
# (every later index would shift), naming it; nothing is written.
e2e_case(set_missing_member_refused STDOUT set_missing_member.txt STATUS 1 STDERR set_missing_member.err
         ARGS example_10x3.bmp missing.bmp rgb24_3x2.bmp --format:c --file-output:out.h
         FILES example_10x3.bmp rgb24_3x2.bmp ABSENT out.h)
# Index names: frames, and a file name met twice; the GIF's delays (50 ms,
# 1.2 s, 70 s capped at 65535), a still picture's 0.
e2e_case(set_index_frames_c STDOUT set_index_frames.h STATUS 0
         ARGS delays_8x5.gif example_10x3.bmp pics/example_10x3.bmp --frames --format:c --name:icons --quiet
         FILES delays_8x5.gif example_10x3.bmp pics/example_10x3.bmp)
# Tiles of two files of one name.
e2e_case(set_index_tiles_c STDOUT set_index_tiles.h STATUS 0
         ARGS gradient_8x5.bmp pics/gradient_8x5.bmp --tiles:4x5 --format:c --name:tiles --quiet
         FILES gradient_8x5.bmp pics/gradient_8x5.bmp)
# An LVGL set of a WebP animation's frames (40 ms, 70 s capped) and a still,
# and the header that goes with it.
e2e_case(set_index_webp_lvgl STDOUT set_index_webp.c STATUS 0
         ARGS delays.webp example_10x3.bmp --frames --format:lvgl --name:walk --quiet
         FILES delays.webp example_10x3.bmp)
e2e_case(set_index_webp_lvgl_h STDOUT set_index_webp.h STATUS 0
         ARGS delays.webp example_10x3.bmp --frames --format:lvgl-h --name:walk --quiet
         FILES delays.webp example_10x3.bmp)
e2e_case(lvgl_h_one_picture STDOUT lvgl_h_one.h STATUS 0
         ARGS example_10x3.bmp --format:lvgl-h --lvgl:8 --name:logo --quiet FILES example_10x3.bmp)
# Frame ranges: one that ends past the last frame stops there; one that
# starts past it is refused.
e2e_case(frames_range_ends_past_the_last STDOUT frames_range.h STATUS 0
         ARGS delays_8x5.gif --frames:1-9 --format:c --name:walk --quiet FILES delays_8x5.gif)
e2e_case(frames_range_starts_past_the_last STDOUT quiet_nothing.txt STDERR frames_range_past.err STATUS 1
         ARGS delays_8x5.gif --frames:3-4 --format:c --quiet --file-output:out.h FILES delays_8x5.gif ABSENT out.h)
# Every frame of an animation is a picture.
e2e_case(frames_gif_c STDOUT frames_gif.h STATUS 0 ARGS animated_8x5.gif --frames --format:c --quiet --name:anim
         FILES animated_8x5.gif)
e2e_case(frames_gif_transcript STDOUT frames_transcript.txt STATUS 0 ARGS animated_8x5.gif --frames --format:hex
         FILES animated_8x5.gif)
e2e_case(frames_webp_raw STDOUT empty.txt STATUS 0
         ARGS animated.webp --frames --format:raw --quiet --file-output:out.bin
         FILES animated.webp OUTPUT out.bin EXPECTED frames_webp.bin BINARY)
e2e_case(frames_fitted_and_tiled STDOUT frames_tiles.txt STATUS 0
         ARGS animated_8x5.gif --frames --size:8x6 --tiles:4x3 --quiet FILES animated_8x5.gif)
e2e_case(frames_xbm_refused STDOUT frames_xbm_refused.txt STATUS 1 STDERR frames_xbm_refused.err
         ARGS animated_8x5.gif --frames --format:xbm FILES animated_8x5.gif)
# LVGL images: on the console like c, in a .c file ending with a line feed;
# a1 for LVGL 9 and 8, and
# LVGL 8 holds at most 2047 x 2047 pixels (refused from the size alone).
e2e_case(lvgl_on_console STDOUT lvgl_console.txt STATUS 0 ARGS example_10x3.bmp --format:lvgl FILES example_10x3.bmp)
e2e_case(lvgl_file STDOUT quiet_nothing.txt STATUS 0
         ARGS example_10x3.bmp --format:lvgl --name:logo --quiet --nooutput --file-output:logo.c
         FILES example_10x3.bmp OUTPUT logo.c EXPECTED example_10x3_lvgl9.c)
e2e_case(lvgl8_a1_inverted_default_file STDOUT lvgl_default_file.txt STATUS 0
         ARGS pics/example_10x3.bmp --format:lvgl --lvgl:8 --lvgl-cf:a1 --invert --file-output --nooutput
         FILES pics/example_10x3.bmp OUTPUT pics/generatedPixelSieve.c EXPECTED example_10x3_lvgl8_a1_inverted.c)
e2e_case(lvgl9_a1_file STDOUT quiet_nothing.txt STATUS 0
         ARGS example_10x3.bmp --format:lvgl --lvgl-cf:a1 --name:logo --quiet --nooutput --strict --file-output:logo.c
         FILES example_10x3.bmp OUTPUT logo.c EXPECTED example_10x3_lvgl9_a1.c)
e2e_case(lvgl9_a1_inverted_file STDOUT quiet_nothing.txt STATUS 0
         ARGS example_10x3.bmp --format:lvgl --lvgl-cf:a1 --invert --name:logo --quiet --nooutput --file-output:logo.c
         FILES example_10x3.bmp OUTPUT logo.c EXPECTED example_10x3_lvgl9_a1_inverted.c)
e2e_case(lvgl8_too_large_refused STDOUT lvgl8_too_large.txt STDERR lvgl8_too_large.err STATUS 1
         ARGS example_10x3.bmp --format:lvgl --lvgl:8 --size:2048x6 --file-output:out.c
         FILES example_10x3.bmp ABSENT out.c)
# Switches of a format that was not chosen are rejected; the run goes on.
e2e_case(format_switches_rejected STDOUT quiet_hex_10x3.txt STDERR format_switches_rejected.err STATUS 0
         ARGS example_10x3.bmp --quiet --lvgl:8 --format:hex --scale:2 FILES example_10x3.bmp)

# The PNG preview: a binary file, so only with --file-output; a picture
# without pixels makes none.
e2e_case(png_default_file STDOUT png_default_file.txt STATUS 0
         ARGS pics/example_10x3.bmp --format:png --scale:4 --file-output FILES pics/example_10x3.bmp)
e2e_case(png_without_file_refused STDOUT nooutput_refused.txt STATUS 1 STDERR png_without_file_refused.err
         ARGS example_10x3.bmp --format:png --scale:4 FILES example_10x3.bmp ABSENT generatedPixelSieve.png)
e2e_case(png_no_pixels_refused STDOUT png_no_pixels.txt STDERR png_no_pixels.err STATUS 1
         ARGS empty_5x0.bmp --format:png --file-output:e.png FILES empty_5x0.bmp ABSENT e.png)
# An LVGL file of several pictures: each one's map and descriptor, then their array and count.
e2e_case(set_two_lvgl8 STDOUT set_two_lvgl8.c STATUS 0
         ARGS example_10x3.bmp rgb24_3x2.bmp --format:lvgl --lvgl:8 --name:logo --quiet
         FILES example_10x3.bmp rgb24_3x2.bmp)

# Grey levels in every format that takes them: gradient_8x5 has levels all
# across the range; 16 levels fill whole bytes, 4 levels two bytes a row.
e2e_case(levels_on_console STDOUT levels4_console.txt STATUS 0 ARGS gradient_8x5.bmp --levels:4 --format:hex
         FILES gradient_8x5.bmp)
e2e_case(levels4_c STDOUT levels4_gradient.h STATUS 0 ARGS gradient_8x5.bmp --levels:4 --format:c --quiet
         FILES gradient_8x5.bmp)
e2e_case(levels16_c_lsb_inverted_floyd STDOUT levels16_gradient_lsb_inverted.h STATUS 0
         ARGS gradient_8x5.bmp --levels:16 --format:c --layout:rows-lsb --invert --dither:floyd --quiet
         FILES gradient_8x5.bmp)
e2e_case(levels4_hex_prefix STDOUT levels4_gradient_hex.txt STATUS 0
         ARGS gradient_8x5.bmp --levels:4 --format:hex --prefix --quiet FILES gradient_8x5.bmp)
e2e_case(levels16_bin STDOUT levels16_gradient_bin.txt STATUS 0 ARGS gradient_8x5.bmp --levels:16 --quiet
         FILES gradient_8x5.bmp)
e2e_case(levels16_raw STDOUT empty.txt STATUS 0
         ARGS gradient_8x5.bmp --levels:16 --format:raw --quiet --file-output:out.bin
         FILES gradient_8x5.bmp OUTPUT out.bin EXPECTED levels16_gradient.bin BINARY)
e2e_case(levels4_raw_lsb_padded STDOUT empty.txt STATUS 0
         ARGS example_10x3.bmp --levels:4 --format:raw --layout:rows-lsb --quiet --file-output:out.bin
         FILES example_10x3.bmp OUTPUT out.bin EXPECTED levels4_example_lsb.bin BINARY)
e2e_case(levels16_pgm_bayer STDOUT empty.txt STATUS 0
         ARGS gradient_8x5.bmp --levels:16 --format:pgm --dither:bayer --quiet --file-output:out.pgm
         FILES gradient_8x5.bmp OUTPUT out.pgm EXPECTED levels16_gradient_bayer.pgm BINARY)
e2e_case(levels4_png_scaled STDOUT empty.txt STATUS 0
         ARGS gradient_8x5.bmp --levels:4 --format:png --scale:3 --quiet --file-output:out.png
         FILES gradient_8x5.bmp OUTPUT out.png EXPECTED levels4_gradient_x3.png BINARY)
e2e_case(set_levels16_png STDOUT empty.txt STATUS 0
         ARGS gradient_8x5.bmp example_10x3.bmp --levels:16 --format:png --scale:2 --quiet --file-output:out.png
         FILES gradient_8x5.bmp example_10x3.bmp OUTPUT out.png EXPECTED set_levels16_x2.png BINARY)
e2e_case(levels4_lvgl_file STDOUT empty.txt STATUS 0
         ARGS gradient_8x5.bmp --levels:4 --format:lvgl --name:grad --quiet --nooutput --file-output:grad.c
         FILES gradient_8x5.bmp OUTPUT grad.c EXPECTED levels4_gradient_lvgl9.c)
e2e_case(set_levels16_lvgl8 STDOUT set_levels16_lvgl8.c STATUS 0
         ARGS gradient_8x5.bmp example_10x3.bmp --levels:16 --format:lvgl --lvgl:8 --name:greys --quiet
         FILES gradient_8x5.bmp example_10x3.bmp)
# E-paper colours: inks_9x3 has each palette colour and colours between them.
# The preview shows the panel's colours, so --invert leaves it as it is.
e2e_case(colours_bwr_c STDOUT inks_bwr.h STATUS 0 ARGS inks_9x3.bmp --colors:bwr --format:c --quiet
         FILES inks_9x3.bmp)
e2e_case(colours_bwy_c_lsb_inverted_floyd STDOUT inks_bwy_lsb_inverted.h STATUS 0
         ARGS inks_9x3.bmp --colors:bwy --format:c --layout:rows-lsb --invert --dither:floyd --quiet
         FILES inks_9x3.bmp)
e2e_case(colours_bwr_raw_atkinson STDOUT empty.txt STATUS 0
         ARGS inks_9x3.bmp --colors:bwr --format:raw --dither:atkinson --quiet --file-output:out.bin
         FILES inks_9x3.bmp OUTPUT out.bin EXPECTED inks_bwr_atkinson.bin BINARY)
e2e_case(colours_bwr_png_scaled STDOUT empty.txt STATUS 0
         ARGS inks_9x3.bmp --colors:bwr --format:png --scale:2 --quiet --file-output:out.png
         FILES inks_9x3.bmp OUTPUT out.png EXPECTED inks_bwr_x2.png BINARY)
e2e_case(colours_bwy_png STDOUT empty.txt STATUS 0
         ARGS inks_9x3.bmp --colors:bwy --format:png --quiet --file-output:out.png
         FILES inks_9x3.bmp OUTPUT out.png EXPECTED inks_bwy.png BINARY)
e2e_case(colours_bwy_png_inverted_same STDOUT empty.txt STATUS 0
         ARGS inks_9x3.bmp --colors:bwy --format:png --invert --quiet --file-output:out.png
         FILES inks_9x3.bmp OUTPUT out.png EXPECTED inks_bwy.png BINARY)
# Combinations refused before the picture is read, each with its reason.
e2e_case(levels_threshold_refused STDOUT levels_threshold_refused.txt STATUS 1 STDERR levels_threshold_refused.err
         ARGS gradient_8x5.bmp --levels:4 --threshold:100 FILES gradient_8x5.bmp)
e2e_case(levels_pages_refused STDOUT quiet_nothing.txt STATUS 1 STDERR levels_pages_refused.err
         ARGS gradient_8x5.bmp --levels:16 --format:c --layout:pages --quiet FILES gradient_8x5.bmp)
e2e_case(levels_xbm_refused STDOUT quiet_nothing.txt STATUS 1 STDERR levels_xbm_refused.err
         ARGS gradient_8x5.bmp --format:xbm --levels:4 --quiet FILES gradient_8x5.bmp)
e2e_case(levels_lvgl_a1_refused STDOUT quiet_nothing.txt STATUS 1 STDERR levels_lvgl_a1_refused.err
         ARGS gradient_8x5.bmp --levels:4 --format:lvgl --lvgl:8 --lvgl-cf:a1 --quiet FILES gradient_8x5.bmp)
e2e_case(colours_bayer_refused STDOUT quiet_nothing.txt STATUS 1 STDERR colours_bayer_refused.err
         ARGS inks_9x3.bmp --colors:bwr --format:c --dither:bayer --quiet FILES inks_9x3.bmp)
e2e_case(colours_lvgl_refused STDOUT quiet_nothing.txt STATUS 1 STDERR colours_lvgl_refused.err
         ARGS inks_9x3.bmp --colors:bwy --format:lvgl --quiet FILES inks_9x3.bmp)
# Colours hold one picture: two are refused once both are read, and nothing is written.
e2e_case(colours_two_pictures_refused STDOUT colours_two_pictures.txt STATUS 1 STDERR colours_two_pictures.err
         ARGS inks_9x3.bmp gradient_8x5.bmp --colors:bwr --format:c --file-output:out.h
         FILES inks_9x3.bmp gradient_8x5.bmp ABSENT out.h)
# Colour e-paper: inks_9x3 (odd width: each row's last byte ends in a white
# pixel) has pure colours and colours between them.
e2e_case(epaper7_c_floyd STDOUT epaper7_inks_floyd.h STATUS 0
         ARGS inks_9x3.bmp --colors:7color --format:c --dither:floyd --quiet FILES inks_9x3.bmp)
e2e_case(epaper6_raw_atkinson STDOUT empty.txt STATUS 0
         ARGS inks_9x3.bmp --colors:6color --format:raw --dither:atkinson --quiet --file-output:out.bin
         FILES inks_9x3.bmp OUTPUT out.bin EXPECTED epaper6_inks_atkinson.bin BINARY)
e2e_case(epaper7_png_scaled STDOUT empty.txt STATUS 0
         ARGS inks_9x3.bmp --colors:7color --format:png --scale:2 --quiet --file-output:out.png
         FILES inks_9x3.bmp OUTPUT out.png EXPECTED epaper7_inks_x2.png BINARY)
e2e_case(epaper6_set_c STDOUT epaper6_set.h STATUS 0
         ARGS inks_9x3.bmp gradient_8x5.bmp --colors:6color --format:c --name:inks --quiet
         FILES inks_9x3.bmp gradient_8x5.bmp)
# What colour e-paper refuses, before the picture is read, each with its reason.
e2e_case(epaper_invert_refused STDOUT epaper_invert_refused.txt STATUS 1 STDERR epaper_invert_refused.err
         ARGS inks_9x3.bmp --colors:7color --format:c --invert FILES inks_9x3.bmp)
e2e_case(epaper_bayer_refused STDOUT quiet_nothing.txt STATUS 1 STDERR epaper_bayer_refused.err
         ARGS inks_9x3.bmp --colors:6color --format:c --dither:bayer --quiet FILES inks_9x3.bmp)
e2e_case(epaper_threshold_refused STDOUT quiet_nothing.txt STATUS 1 STDERR epaper_threshold_refused.err
         ARGS inks_9x3.bmp --colors:7color --format:raw --threshold:50% --quiet --file-output:out.bin
         FILES inks_9x3.bmp ABSENT out.bin)
e2e_case(epaper_luma_refused STDOUT quiet_nothing.txt STATUS 1 STDERR epaper_luma_refused.err
         ARGS inks_9x3.bmp --colors:7color --format:c --luma --quiet FILES inks_9x3.bmp)
e2e_case(epaper_levels_refused STDOUT quiet_nothing.txt STATUS 1 STDERR epaper_levels_refused.err
         ARGS inks_9x3.bmp --colors:6color --format:c --levels:16 --quiet FILES inks_9x3.bmp)
e2e_case(epaper_layout_refused STDOUT quiet_nothing.txt STATUS 1 STDERR epaper_layout_refused.err
         ARGS inks_9x3.bmp --colors:7color --format:c --layout:rows-lsb --quiet FILES inks_9x3.bmp)
e2e_case(epaper_xbm_refused STDOUT quiet_nothing.txt STATUS 1 STDERR epaper_xbm_refused.err
         ARGS inks_9x3.bmp --colors:7color --format:xbm --quiet FILES inks_9x3.bmp)
e2e_case(epaper_hex_refused STDOUT quiet_nothing.txt STATUS 1 STDERR epaper_hex_refused.err
         ARGS inks_9x3.bmp --colors:6color --format:hex --quiet FILES inks_9x3.bmp)
# Decompression bombs: more pixels than the file's bytes could hold, and
# frames that would compose more than 2^32 screen pixels, refused in a moment
# after the header or the count of frames (make_bomb_fixtures.py).
e2e_case(bomb_gif_screen STDOUT bomb_gif_screen.txt STDERR bomb_gif_screen.err STATUS 1
         ARGS gif_screen_bomb.gif FILES gif_screen_bomb.gif)
e2e_case(bomb_gif_frames STDOUT quiet_nothing.txt STDERR bomb_gif_frames.err STATUS 1
         ARGS gif_frames_8000.gif --frames --size:100x100 --quiet FILES gif_frames_8000.gif)
e2e_case(bomb_webp_frames STDOUT quiet_nothing.txt STDERR bomb_webp_frames.err STATUS 1
         ARGS webp_frames_16000.webp --frames --format:raw --quiet --file-output:out.bin
         FILES webp_frames_16000.webp ABSENT out.bin)

# A picture without pixels gives no tiles; a run left with no picture at all
# is refused in every format, and writes nothing.
foreach(format bin hex c xbm pbm raw lvgl png)
  e2e_case(no_tiles_refused_${format} STDOUT no_tiles.txt STATUS 1 STDERR no_tiles.err
           ARGS empty_5x0.bmp --tiles:5x1 --format:${format} --file-output:out FILES empty_5x0.bmp ABSENT out)
endforeach()
e2e_case(no_tiles_refused_pgm STDOUT no_tiles.txt STATUS 1 STDERR no_tiles.err
         ARGS empty_5x0.bmp --tiles:5x1 --format:pgm --levels:4 --file-output:out FILES empty_5x0.bmp ABSENT out)
e2e_case(no_tiles_of_two_empty_pictures STDOUT quiet_nothing.txt STATUS 1 STDERR no_tiles_of_two.err
         ARGS empty_5x0.bmp empty_0x5.pbm --tiles:1x1 --quiet --format:c --file-output:out.h
         FILES empty_5x0.bmp empty_0x5.pbm ABSENT out.h)
e2e_case(no_tiles_beside_other_tiles STDOUT no_tiles_beside_others.txt STATUS 0
         ARGS example_10x3.bmp empty_5x0.bmp --tiles:5x1 --quiet --format:hex FILES example_10x3.bmp empty_5x0.bmp)
# Compressed LVGL 9 images: the shortest RLE stream and an LZ4 block, for one
# picture and for a set; other formats and LVGL 8 refuse --compress.
e2e_case(lvgl_rle_file STDOUT quiet_nothing.txt STATUS 0
         ARGS logo.bmp --format:lvgl --compress:rle --name:logo --quiet --nooutput --file-output:logo.c
         FILES logo.bmp OUTPUT logo.c EXPECTED logo_lvgl9_rle.c)
e2e_case(set_levels16_lvgl_lz4 STDOUT set_levels16_lvgl9_lz4.c STATUS 0
         ARGS gradient_8x5.bmp example_10x3.bmp --levels:16 --format:lvgl --compress:lz4 --name:greys --quiet
         FILES gradient_8x5.bmp example_10x3.bmp)
e2e_case(compress_c_refused STDOUT quiet_nothing.txt STATUS 1 STDERR compress_c_refused.err
         ARGS example_10x3.bmp --format:c --compress:rle --quiet FILES example_10x3.bmp)
e2e_case(compress_lvgl8_refused STDOUT compress_lvgl8_refused.txt STDERR compress_lvgl8_refused.err STATUS 1
         ARGS example_10x3.bmp --format:lvgl --lvgl:8 --compress:lz4 --file-output:out.c
         FILES example_10x3.bmp ABSENT out.c)
# Colour formats compress too: RGB565 to a file; RGB565A8 of an odd pixel
# count, whose alpha plane ends in a padded block; LVGL 8 refuses.
e2e_case(rgb565_lvgl_rle_file STDOUT quiet_nothing.txt STATUS 0
         ARGS icon.png --colors:rgb565 --format:lvgl --compress:rle --name:icon --quiet --nooutput --file-output:icon.c
         FILES icon.png OUTPUT icon.c EXPECTED rgb565_icon_lvgl9_rle.c)
e2e_case(rgb565a8_lvgl_rle_padded STDOUT rgb565a8_inks_lvgl9_rle.c STATUS 0
         ARGS inks_9x3.bmp --colors:rgb565 --mask --format:lvgl --compress:rle --name:inks --quiet FILES inks_9x3.bmp)
e2e_case(compress_colours_lvgl8_refused STDOUT compress_colours_lvgl8_refused.txt
         STDERR compress_colours_lvgl8_refused.err STATUS 1
         ARGS icon.png --colors:rgb565 --format:lvgl --lvgl:8 --compress:rle --file-output:out.c
         FILES icon.png ABSENT out.c)

# Fonts: glyph pictures with their metrics, in the font formats and as sets.
e2e_case(font_gfxfont_console STDOUT font_gfxfont_console.txt STATUS 0 ARGS sans.ttf --font-size:12 --format:gfxfont
         FILES sans.ttf)
e2e_case(font_gfxfont_default_file STDOUT quiet_nothing.txt STATUS 0
         ARGS fonts/sans.ttf --font-size:16 --format:gfxfont --file-output --nooutput --quiet FILES fonts/sans.ttf
         OUTPUT fonts/generatedPixelSieve.h EXPECTED font_sans16_gfx.h)
e2e_case(font_lvgl9_levels16 STDOUT font_lvgl9_levels16.c STATUS 0
         ARGS sans.ttf --font-size:14 --format:lvgl --levels:16 --quiet FILES sans.ttf)
e2e_case(font_otf_gfxfont STDOUT font_otf_gfxfont.h STATUS 0 ARGS boxes.otf --font-size:9 --format:gfxfont --quiet
         FILES boxes.otf)
e2e_case(font_lvgl8_bdf STDOUT font_lvgl8_bdf.c STATUS 0 ARGS tiny.bdf --format:lvgl --lvgl:8 --quiet FILES tiny.bdf)
e2e_case(font_png_preview STDOUT quiet_nothing.txt STATUS 0
         ARGS sans.ttf --font-size:20 --format:png --scale:2 --file-output:glyphs.png --quiet FILES sans.ttf
         OUTPUT glyphs.png EXPECTED font_sans20_x2.png BINARY)
e2e_case(font_pcf_c_set STDOUT font_pcf_c_set.h STATUS 0 ARGS tiny.pcf --format:c --quiet FILES tiny.pcf)
e2e_case(font_one_glyph_hex STDOUT font_one_glyph_hex.txt STATUS 0 ARGS tiny.bdf --chars:U+0041 --format:hex --quiet
         FILES tiny.bdf)
e2e_case(font_raw STDOUT quiet_nothing.txt STATUS 0 ARGS tiny.bdf --levels:4 --format:raw --file-output:g.bin --quiet
         FILES tiny.bdf OUTPUT g.bin EXPECTED font_bdf_levels4.bin BINARY)
e2e_case(font_chars_malformed STDOUT font_chars_malformed.txt STATUS 0 STDERR font_chars_malformed.err
         ARGS tiny.bdf --chars:66-65 --format:hex --quiet FILES tiny.bdf)
foreach(refusal
    "missing_code_point|sans.ttf|--font-size:10|--chars:65-68"
    "size_for_bitmap_font|tiny.bdf|--font-size:12"
    "scalable_without_size|sans.ttf"
    "damaged|cut_short.ttf|--font-size:10"
    "xbm_refused|tiny.bdf|--format:xbm"
    "gfxfont_levels_refused|tiny.bdf|--format:gfxfont|--levels:4"
    "turned_and_dithered_refused|tiny.bdf|--rotate:90|--dither:floyd"
    "with_a_picture_refused|tiny.bdf|example_10x3.bmp"
    "gfxfont_picture_refused|example_10x3.bmp|--format:gfxfont"
    "font_size_picture_refused|example_10x3.bmp|--font-size:12|--chars:65")
  string(REPLACE "|" ";" words "${refusal}")
  list(POP_FRONT words case)
  set(files "")
  foreach(word IN LISTS words)
    if(NOT word MATCHES "^--")
      list(APPEND files "${word}")
    endif()
  endforeach()
  e2e_case(font_${case} STDOUT font_${case}.txt STATUS 1 STDERR font_${case}.err ARGS ${words} FILES ${files})
endforeach()
# Colour displays: icon.png's alpha kept for the mask (c) and for ARGB8888
# (LVGL 8, behind its lv_conf.h check); RGB565 with its bytes swapped, fitted
# and dithered, as raw bytes; the RGB332 preview.
e2e_case(rgb565_mask_c STDOUT rgb565_mask_icon.h STATUS 0 ARGS icon.png --colors:rgb565 --mask --format:c --quiet
         FILES icon.png)
e2e_case(argb8888_lvgl8 STDOUT argb8888_icon_lvgl8.c STATUS 0
         ARGS icon.png --colors:argb8888 --format:lvgl --lvgl:8 --quiet FILES icon.png)
e2e_case(rgb565_swapped_raw STDOUT empty.txt STATUS 0
         ARGS rgb24_3x2.bmp --colors:rgb565-swapped --size:5x4 --dither:floyd --format:raw --quiet --file-output:out.bin
         FILES rgb24_3x2.bmp OUTPUT out.bin EXPECTED rgb565_swapped_5x4.bin BINARY)
e2e_case(rgb332_png STDOUT empty.txt STATUS 0
         ARGS icon.png --colors:rgb332 --dither:bayer --format:png --scale:2 --quiet --file-output:out.png
         FILES icon.png OUTPUT out.png EXPECTED rgb332_icon_x2.png BINARY)
# What colour displays refuse, each with its reason.
e2e_case(rgb565_bin_refused STDOUT quiet_nothing.txt STATUS 1 STDERR rgb565_bin_refused.err
         ARGS icon.png --colors:rgb565 --quiet FILES icon.png)
e2e_case(rgb888_dither_refused STDOUT quiet_nothing.txt STATUS 1 STDERR rgb888_dither_refused.err
         ARGS icon.png --colors:rgb888 --dither:floyd --format:raw --file-output:out.bin --quiet FILES icon.png
         ABSENT out.bin)
e2e_case(rgb_lvgl_refused STDOUT quiet_nothing.txt STATUS 1 STDERR rgb_lvgl_refused.err
         ARGS icon.png --colors:rgb332 --mask --format:lvgl --invert --quiet FILES icon.png)
e2e_case(rgb888_lvgl8_refused STDOUT quiet_nothing.txt STATUS 1 STDERR rgb888_lvgl8_refused.err
         ARGS icon.png --colors:rgb888 --format:lvgl --lvgl:8 --levels:4 --quiet FILES icon.png)
e2e_case(mask_alone_refused STDOUT quiet_nothing.txt STATUS 1 STDERR mask_alone_refused.err
         ARGS icon.png --mask --format:c --quiet FILES icon.png)
# Without a mask, transparency is laid over the background: white, then black.
e2e_case(rgb565_over_white STDOUT rgb565_icon_white.h STATUS 0 ARGS icon.png --colors:rgb565 --format:c --quiet
         FILES icon.png)
e2e_case(rgb565_over_black STDOUT rgb565_icon_black.h STATUS 0
         ARGS icon.png --colors:rgb565 --background:black --format:c --quiet FILES icon.png)
