unit uq_low;

interface

const
  Level: Integer = 1;

implementation

end.
