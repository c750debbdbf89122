s/Year:[ 0-9]{4}  Mon :[ 0-9]{2}  Date:[ 0-9]{2}/Year:YYYY  Mon :MM  Date:DD/
s/Hour:[ 0-9]{4}  Min :[ 0-9]{2}  Sec :[ 0-9]{2}/Hour:HHHH  Min :MM  Sec :SS/
s/time : [ 0-9]{4}:[ 0-9]{2}:[ 0-9]{2}   \| (Stop|Date) in Year:[ 0-9]{4}  Mon :[ 0-9]{2}  Day :[ 0-9]{2}  Hour:[ 0-9]{2}  Min :[ 0-9]{2}  Sec :[ 0-9]{2}/time : HHHH:MM:SS   | \1 in Year:YYYY  Mon :MM  Day :DD  Hour:HH  Min :MM  Sec :SS/
s/(RUN TIME \(S\) : ) *[-+0-9.E]+/\1<run time>/
s/^(  (I\/O|Partitioning|Total): *\t\t) *[0-9]+\.[0-9]{3}/\1<time>/
